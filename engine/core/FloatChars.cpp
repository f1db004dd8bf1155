#include "engine/core/FloatChars.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool HasNonZeroDigit(const char* first, const char* last) {
  const char* mantissaEnd = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
  return std::any_of(first, mantissaEnd, [](char c) { return c >= '1' && c <= '9'; });
}

// fast_float rounds an overflow to infinity and an underflow to zero without a word; the standard
// calls both out of range, which readers of outside text rely on to refuse them.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  T parsed{};
  const fast_float::from_chars_result r = fast_float::from_chars(first, last, parsed);
  std::from_chars_result out{r.ptr, r.ec};
  if (r.ec != std::errc()) return out;
  const bool infiniteText = std::any_of(first, r.ptr, [](char c) { return c == 'i' || c == 'I'; });
  const bool overflow = std::isinf(parsed) && !infiniteText;
  const bool underflow = parsed == T(0) && HasNonZeroDigit(first, r.ptr);
  if (overflow || underflow)
    out.ec = std::errc::result_out_of_range;
  else
    value = parsed;
  return out;
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

std::string FloatToText(double value, int digits) { return fmt::format("{:.{}g}", value, digits); }

std::string FloatToShortestText(float value) { return fmt::format("{}", value); }

}  // namespace engine
