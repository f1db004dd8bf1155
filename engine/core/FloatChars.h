#pragma once
// Locale-free conversions between floating-point numbers and text that behave the same on every
// standard library: std::from_chars and std::to_chars for floats are missing from some (libc++ 13,
// which the web build uses), so every platform goes through these instead.
#include <charconv>
#include <string>

namespace engine {

// As std::from_chars with chars_format::general: the longest number at `first` (no leading '+' or
// blanks), exactly rounded. A number beyond the type's range, either way, gives
// std::errc::result_out_of_range and leaves `value` as it was.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// The general form ("%g") with `digits` significant digits: 12.5 -> "12.5", 1e20 -> "1e+20".
std::string FloatToText(double value, int digits);
// The shortest text that reads back as `value`: 4.4f -> "4.4".
std::string FloatToShortestText(float value);

}  // namespace engine
