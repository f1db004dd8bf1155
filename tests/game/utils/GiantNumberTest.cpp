/*
 * Checks how amounts are shortened for display, with a table of inputs and exact texts plus the
 * special floating-point values. Suffixes K to Q cover 10^3 to 10^15, and each further factor of
 * 10^18 moves one letter along the alphabet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/utils/GiantNumber.h"

using KobResources::KobUtils::GiantNumber;

namespace {

TEST(GiantNumber, ConvertsTheTableOfAmounts) {
  struct Case {
    double number;
    const char* text;
  };
  // For 1e40, b stands for 10^36, which leaves 10^4, or 10.0K. The largest double is about
  // 1.797e308; q is the 17th letter, so 10^306 is divided out and the truncated rest is 179.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {999.5, "999.5"},  // neither rounded nor abbreviated below 1000
      {1000, "1.0K"},
      {1999, "1.9K"},  // truncated, not rounded
      {999999, "999.9K"},
      {1e6, "1.0M"},
      {12345678, "12.3M"},
      {1e9, "1.0B"},
      {1e12, "1.0T"},
      {1e15, "1.0Q"},
      {999999999999999999.0, "1a"},  // as a double this is exactly 10^18
      {1e18, "1a"},
      {1234e18, "1.2aK"},
      {2.5e21, "2.5aK"},
      {1e40, "10.0bK"},
      {-1500, "-1500"},  // negative numbers are never abbreviated
      {-0.25, "-0.25"},
      {std::numeric_limits<double>::max(), "179q"},
  };
  for (const Case& c : cases) EXPECT_EQ(GiantNumber::Convert(c.number), c.text) << c.number;
}

TEST(GiantNumber, NotANumberAndTheInfinitiesGetPlainWords) {
  EXPECT_EQ(GiantNumber::Convert(std::nan("")), "NaN");
  EXPECT_EQ(GiantNumber::Convert(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(GiantNumber::Convert(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(GiantNumber, AlphabetIsEmptyThenTheLowerCaseLetters) {
  // The empty entry lets amounts below 10^18 use the same lookup without gaining a letter.
  EXPECT_EQ(GiantNumber::alphabet[0], "");
  EXPECT_EQ(GiantNumber::alphabet[1], "a");
  EXPECT_EQ(GiantNumber::alphabet[26], "z");
}

}  // namespace
