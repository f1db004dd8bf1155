#pragma once
// Numbers as text, independent of any locale: always a full stop, never digit grouping, so a save
// written on one device reads back the same on another. Saves use the general form (exponent only
// for very large or very small magnitudes) with up to 15 significant digits for a double (7 for a
// float), and more only where those do not read back to the very same value; displays use the
// general form with 15 significant digits.
#include <optional>
#include <string>
#include <string_view>

namespace KobResources::KobUtils {

class NumberText {
 public:
  // Round-trip text: 12.5 -> "12.5", 1000000 -> "1000000", 1e20 -> "1e+20", 0.1 + 0.2 ->
  // "0.30000000000000004".
  static std::string Save(double value);
  static std::string Save(float value);
  // General form with up to 15 significant digits (what the player sees): 0.1 + 0.2 -> "0.3".
  static std::string Display(double value);
  // The whole text must be a number (no blanks, no trailing characters); nothing otherwise.
  // Both the general and the exponent form read: "1e+05" and "100000" are the same amount.
  static std::optional<double> ParseDouble(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace KobResources::KobUtils
