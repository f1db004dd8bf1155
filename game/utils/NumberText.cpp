#include "game/utils/NumberText.h"

#include <limits>
#include <system_error>

#include "engine/core/FloatChars.h"

namespace KobResources::KobUtils {
namespace {
constexpr int kDisplayDigits = 15;

template <class T>
std::optional<T> FromText(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars takes no leading '+'; saves never write one, but hand-edited files may.
  const char* begin = text.size() > 1 && text.front() == '+' ? text.data() + 1 : text.data();
  const auto result = engine::FloatFromChars(begin, end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}
// Significant digits of the general form before any widening: 15 for a double, 7 for a float, so
// whole amounts below 10^15 (10^7) are written out in full.
template <class T>
constexpr int kGeneralDigits = sizeof(T) == sizeof(double) ? 15 : 7;

// The general form, widened one digit at a time up to max_digits10 (which always reads back) where
// fewer digits would name a neighbouring value.
template <class T>
std::string GeneralRoundTrip(T value) {
  constexpr int kFewest = kGeneralDigits<T>;
  constexpr int kMost = std::numeric_limits<T>::max_digits10;
  for (int digits = kFewest; digits < kMost; ++digits) {
    std::string text = engine::FloatToText(value, digits);
    if (FromText<T>(text) == value) return text;
  }
  return engine::FloatToText(value, kMost);
}
}  // namespace

std::string NumberText::Save(double value) { return GeneralRoundTrip(value); }
std::string NumberText::Save(float value) { return GeneralRoundTrip(value); }
std::string NumberText::Display(double value) { return engine::FloatToText(value, kDisplayDigits); }
std::optional<double> NumberText::ParseDouble(std::string_view text) { return FromText<double>(text); }
std::optional<float> NumberText::ParseFloat(std::string_view text) { return FromText<float>(text); }

}  // namespace KobResources::KobUtils
