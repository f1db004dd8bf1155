/*
 * Wraps std::to_chars and std::from_chars in one template for each direction, shared by the float
 * and double functions. A failed parse gives an empty optional, never a partial value.
 */
#include "game/utils/NumberText.h"

#include <charconv>
#include <system_error>

namespace KobResources::KobUtils {
namespace {
constexpr int kDisplayDigits = 15;

template <class T, class... Format>
std::string ToText(T value, Format... format) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
  // to_chars writes no terminating zero, so result.ptr marks the end of the text.
  return std::string(buffer, result.ptr);
}

template <class T>
std::optional<T> FromText(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars takes no leading '+'; saves never write one, but hand-edited files may.
  const char* begin = text.size() > 1 && text.front() == '+' ? text.data() + 1 : text.data();
  const auto result = std::from_chars(begin, end, value);
  // from_chars stops without error at the first character it cannot use, so the end is compared
  // too: "12x" stops at the x and is refused. A value out of range sets ec.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}
}  // namespace

std::string NumberText::Save(double value) { return ToText(value); }
std::string NumberText::Save(float value) { return ToText(value); }
std::string NumberText::Display(double value) { return ToText(value, std::chars_format::general, kDisplayDigits); }
std::optional<double> NumberText::ParseDouble(std::string_view text) { return FromText<double>(text); }
std::optional<float> NumberText::ParseFloat(std::string_view text) { return FromText<float>(text); }

}  // namespace KobResources::KobUtils
