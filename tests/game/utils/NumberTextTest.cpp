/*
 * Checks that numbers written as text survive a save and load. Save and ParseDouble are run as a
 * pair over edge values, Save alone is compared with exact texts, and ParseDouble alone is given
 * malformed input, for which it must return an empty optional. Display is held to a shorter form
 * that need not read back exactly. One test swaps the global locale to show that none of the three
 * follows it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

#include "game/utils/NumberText.h"

using KobResources::KobUtils::NumberText;

namespace {

// A device whose number format writes a decimal comma and groups thousands.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The byte value 3, not the digit '3', asks for groups of three, so 1234567 printed through this
  // locale would read 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

// Installs the comma locale for one scope. std::locale::global returns the locale it replaces, so
// the initialiser both switches and remembers; the destructor puts the old one back, or later
// tests in the process would run with commas. The new locale owns the facet, so nothing deletes it
// here.
struct GlobalLocale {
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  ~GlobalLocale() { std::locale::global(previous); }
};

TEST(NumberText, SavedTextParsesBackToTheSameDouble) {
  const double values[] = {0.0,
                           -0.0,
                           5.0,
                           12.5,
                           -3.0,
                           0.1 + 0.2,
                           1e20,
                           1e-7,
                           123456789.123456789,
                           1234567890123456789.0,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min()};
  for (double v : values) {
    const std::string text = NumberText::Save(v);
    ASSERT_TRUE(NumberText::ParseDouble(text).has_value()) << text;
    EXPECT_EQ(*NumberText::ParseDouble(text), v) << text;
    // -0.0 == 0.0 is true, so the comparison above would accept a lost minus sign; only the sign
    // bit tells them apart.
    EXPECT_EQ(std::signbit(*NumberText::ParseDouble(text)), std::signbit(v)) << text;
  }
}

// The general form: whole amounts in full up to 15 digits, exponent form only for very large or
// very small magnitudes, extra digits only where 15 would read back as a neighbouring double.
TEST(NumberText, SavedTextIsTheGeneralFormWithFifteenDigitsUnlessMoreAreNeeded) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {5.0, "5"},
      {12.5, "12.5"},
      {-3.0, "-3"},
      {99999.0, "99999"},
      {100000.0, "100000"},
      {1000000.0, "1000000"},
      {-2500000.0, "-2500000"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1e+15"},
      {1e20, "1e+20"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1234.5678, "1234.5678"},
      {0.1 + 0.2, "0.30000000000000004"},  // 15 digits would read back as 0.3
      {1e23, "1e+23"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText::Save(c.value), c.text) << c.value;
}

TEST(NumberText, ExponentTextsOfOlderSavesStillRead) {
  EXPECT_EQ(NumberText::ParseDouble("1e+05"), 100000.0);
  EXPECT_EQ(NumberText::ParseDouble("2.5e+06"), 2500000.0);
  EXPECT_EQ(NumberText::ParseDouble("1E5"), 100000.0);
}

TEST(NumberText, IgnoresTheDeviceNumberFormat) {
  GlobalLocale comma;
  EXPECT_EQ(NumberText::Save(12.5), "12.5");
  EXPECT_EQ(NumberText::Save(1234567.0), "1234567");
  EXPECT_EQ(NumberText::Display(1234.5), "1234.5");
  EXPECT_EQ(NumberText::ParseDouble("12.5"), 12.5);
  EXPECT_FALSE(NumberText::ParseDouble("12,5").has_value());
}

TEST(NumberText, RejectsTextThatIsNotWhollyANumber) {
  for (const char* bad : {"", " ", "abc", "12,5", "12.5x", " 12.5", "12.5 ", "--1", "+", "1.2.3"})
    EXPECT_FALSE(NumberText::ParseDouble(bad).has_value()) << '"' << bad << '"';
  EXPECT_EQ(NumberText::ParseDouble("+7"), 7.0);
  EXPECT_EQ(NumberText::ParseDouble("-3e2"), -300.0);
}

TEST(NumberText, DisplayUsesFifteenSignificantDigits) {
  EXPECT_EQ(NumberText::Display(0.1 + 0.2), "0.3");
  EXPECT_EQ(NumberText::Display(999.5), "999.5");
  EXPECT_EQ(NumberText::Display(-1500), "-1500");
}

TEST(NumberText, FloatsRoundTripInTheGeneralFormToo) {
  // A float cannot hold 16777217 (2^24 + 1); rounding to nearest makes the literal 16777216, and
  // that is the value that must come back.
  for (float v : {0.1f, 60.0f, 1234.567f, -2.5e-8f, 16777217.0f, 123456.7f})
    EXPECT_EQ(NumberText::ParseFloat(NumberText::Save(v)), v);
  EXPECT_EQ(NumberText::Save(100000.0f), "100000");
  EXPECT_EQ(NumberText::Save(1000000.0f), "1000000");
  // Widened to double, 0.1f is about 0.100000001490116, so the short text shows that the digits
  // are chosen for float precision.
  EXPECT_EQ(NumberText::Save(0.1f), "0.1");
}

}  // namespace
