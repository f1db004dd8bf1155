/*
 * Runs the engine's float parser and its two formatters beside std::from_chars and std::to_chars
 * over fixed tables and compares the results. General-form text must match character for
 * character, while shortest text is judged by the value it reads back to. That last check goes
 * through FloatFromChars, so it leans on the parsing test. The standard library used here must
 * itself support floating-point from_chars and to_chars.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/FloatChars.h"

namespace {

using engine::FloatFromChars;

// FloatFromChars stands in for std::from_chars where the standard library lacks it, so on a
// library that has it both must agree: the value, the error and where the number ends.
template <class T>
void ExpectSameAsStandard(const std::string& text) {
  // Both outputs start at 7 because a parse that finds no number leaves its output alone: after
  // "+1" or "" both must still hold 7.
  T ours = T(7), standard = T(7);
  const auto a = FloatFromChars(text.data(), text.data() + text.size(), ours);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), standard);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  // Offsets show how much was consumed: "1.5x" stops at 3, and "1e+" at 1 because an exponent
  // without digits is not part of the number.
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
  // NaN compares unequal even to itself, so it needs its own check.
  if (std::isnan(standard))
    EXPECT_TRUE(std::isnan(ours)) << text;
  else
    EXPECT_EQ(ours, standard) << '"' << text << '"';
  // -0 equals 0 in the comparison above, so only the sign bit tells "-0" from "0".
  EXPECT_EQ(std::signbit(ours), std::signbit(standard)) << '"' << text << '"';
}

const char* const kTexts[] = {
    "0",       "-0",
    "12.5",    "0.1",
    "1e+20",   "1E5",
    "2.5e-3",  "123456789.123456789",
    "1e38",    "3.5e38",
    "1e39",    "1e308",
    "1.8e308", "1e400",
    "-1e400",  "1e-30",
    "1e-45",   "1e-46",
    "1e-310",  "1e-400",
    "0.000",   "0e999",
    "inf",     "-infinity",
    "nan",     "+1",
    " 1",      "",
    "-",       ".5",
    "5.",      "1.5x",
    "1e",      "1e+",
    "0x10",    "00012",
    "4.4",     "0.30000000000000004",
};

TEST(FloatChars, ParsesAsTheStandardLibraryDoes) {
  // Each text is read in both widths because their limits differ: "1e39" is out of range for float
  // but an ordinary double.
  for (const char* text : kTexts) {
    ExpectSameAsStandard<float>(text);
    ExpectSameAsStandard<double>(text);
  }
}

std::string StandardGeneral(double value, int digits) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  // to_chars writes no terminating zero, so the returned end pointer sets the string's length.
  return std::string(buffer, r.ptr);
}

std::string StandardShortest(float value) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

const double kValues[] = {0.0,
                          -0.0,
                          5.0,
                          12.5,
                          -3.0,
                          0.1 + 0.2,
                          1e15,
                          1e20,
                          1e23,
                          0.0001,
                          0.00001,
                          1234.5678,
                          123456789012345.0,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::denorm_min()};

TEST(FloatChars, GeneralFormMatchesTheStandardLibrary) {
  // The digit count changes the text: 0.1 + 0.2 gives 0.3 at 15 digits and 0.30000000000000004 at
  // 17.
  for (double v : kValues)
    for (int digits : {7, 15, 16, 17}) EXPECT_EQ(engine::FloatToText(v, digits), StandardGeneral(v, digits)) << v;
}

// Shortest texts read back exactly, and name the same digits as the standard's shortest text
// (the form may differ: 1000000000000000 against 1e+15).
TEST(FloatChars, ShortestTextReadsBackToTheSameFloat) {
  for (double d : kValues) {
    const float v = static_cast<float>(d);
    // The largest double has no finite float and is skipped; the smallest denormal becomes 0 and
    // stays in.
    if (!std::isfinite(v)) continue;
    const std::string text = engine::FloatToShortestText(v);
    float back = 0.0f;
    const auto r = FloatFromChars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(r.ec, std::errc()) << text;
    EXPECT_EQ(back, v) << text;
    float standard = 0.0f;
    const std::string theirs = StandardShortest(v);
    std::from_chars(theirs.data(), theirs.data() + theirs.size(), standard);
    EXPECT_EQ(back, standard) << text << " against " << theirs;
  }
}

}  // namespace
