/*
 * Shortens a large number by dividing out blocks of 10^18 recursively while counting them, then
 * writes the rest with one decimal and a suffix. Letters turns the block count into text.
 */
#include "game/utils/GiantNumber.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "game/utils/NumberText.h"

namespace KobResources::KobUtils {
namespace {
constexpr double kBlock = 1e18;

struct Unit {
  double below;  // the range ends here (exclusive)
  double unit;
  const char* suffix;
};
// Must stay in ascending order: the search takes the first range that ends above the number.
constexpr Unit kUnits[] = {
    {1e6, 1e3, "K"}, {1e9, 1e6, "M"}, {1e12, 1e9, "B"}, {1e15, 1e12, "T"}, {1e18, 1e15, "Q"},
};

std::array<std::string, 27> MakeAlphabet() {
  std::array<std::string, 27> letters;
  for (int i = 1; i < 27; ++i) letters[i] = std::string(1, static_cast<char>('a' + i - 1));
  return letters;
}
}  // namespace

const std::array<std::string, 27> GiantNumber::alphabet = MakeAlphabet();

std::string GiantNumber::Convert(double number) {
  // The division by 10^18 below would never end for these.
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  return Convert(number, 0);
}

std::string GiantNumber::Letters(int iteration) {
  // Index 0 is an empty string, so no blocks add nothing and one block gives just "a".
  return alphabet[static_cast<std::size_t>(iteration / 27 % 27)] + alphabet[static_cast<std::size_t>(iteration % 27)];
}

std::string GiantNumber::Convert(double number, int iteration) {
  if (number >= kBlock) return Convert(std::floor(number / kBlock), iteration + 1);
  if (number < 1000.0) return NumberText::Display(number) + Letters(iteration);
  for (const Unit& u : kUnits) {
    if (number >= u.below) continue;
    const auto whole = static_cast<std::int64_t>(std::floor(number / u.unit));
    // Digits are cut, not rounded: 1999 has whole 1 and remainder 999, and 999 / 100 floors to 9,
    // giving "1.9K".
    const auto digit = static_cast<std::int64_t>(std::floor(std::fmod(number, u.unit) / (u.unit / 10.0)));
    return fmt::format("{}.{}{}{}", whole, digit, Letters(iteration), u.suffix);
  }
  return {};  // unreachable: number is below 10^18 here
}

}  // namespace KobResources::KobUtils
