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
  std::string do_grouping() const override { return "\3"; }
};

struct GlobalLocale {
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  ~GlobalLocale() { std::locale::global(previous); }
};

TEST(NumberText, SavedTextIsShortAndParsesBackToTheSameDouble) {
  const double values[] = {0.0,
                           5.0,
                           12.5,
                           -3.0,
                           0.1 + 0.2,
                           1e20,
                           1e-7,
                           123456789.123456789,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min()};
  for (double v : values) {
    const std::string text = NumberText::Save(v);
    ASSERT_TRUE(NumberText::ParseDouble(text).has_value()) << text;
    EXPECT_EQ(*NumberText::ParseDouble(text), v) << text;
  }
  EXPECT_EQ(NumberText::Save(12.5), "12.5");
  EXPECT_EQ(NumberText::Save(5.0), "5");
  EXPECT_EQ(NumberText::Save(1e20), "1e+20");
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

TEST(NumberText, FloatsRoundTripToo) {
  for (float v : {0.1f, 60.0f, 1234.567f, -2.5e-8f}) EXPECT_EQ(NumberText::ParseFloat(NumberText::Save(v)), v);
}

}  // namespace
