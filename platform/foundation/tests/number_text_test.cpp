#include "platform/foundation/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(NumberText, FormatNumberFollowsTheIntegerThenPercentGRule) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {44, "44"},
      {43.5, "43.5"},
      {-0.25, "-0.25"},
      {-0.0, "0"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1e+15"},
      {123456.7, "123457"},
      {0.1 + 0.2, "0.3"},
      {12.345678, "12.3457"},
      {0.00001, "1e-05"},
      {1234567.5, "1.23457e+06"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(numberText(c.value).view(), c.text) << c.value;
  }
}

// Values that are not whole, or too large to be written as integers, read as
// printf "%g" gives them: across magnitudes, at the edges between its plain
// and exponent layouts, where rounding to six digits carries, and where the
// shortest digits are few but the value is coarse (subnormals).
TEST(NumberText, FormatNumberAgreesWithPercentGBeyondIntegers) {
  auto percentG = [](double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", x);
    return std::string(text);
  };
  std::vector<double> values = {
      0.0001,      0.00009999,  0.000099999995, 0.00001, 1.5e-7,  99999.95,  99999.5,  999999.5,  123456.5,
      12345.5,     100000.5,    0.1 + 0.2,      1e15,    1e16,    1.5e16,    1e21,     1e23,      9.5e22,
      1234567.5,   0.00012345,  0.000123456,    4.5,     -4.5,    -0.001953125,
      std::numeric_limits<double>::max(),       std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(), 3 * std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::min() / 3,   std::nextafter(0.0001, 0.0),   std::nextafter(100000.0, 0.0),
  };
  for (double scale = 1e-9; scale < 1e22; scale *= 10)
    for (int k = 1; k < 400; k += 7)
      for (double d : {2.0, 4.0, 10.0, 3.0, 7.0, 1024.0}) {
        values.push_back(k / d * scale);
        values.push_back(-k / d * scale);
      }
  for (double x : values) {
    if (std::round(x) != x || std::fabs(x) >= 1e15) EXPECT_EQ(formatNumber(x), percentG(x)) << x;
  }
}

TEST(NumberText, FixedShortestAndPlatformDescriptions) {
  EXPECT_EQ(formatFixed(4.54321, 2), "4.54");
  EXPECT_EQ(formatFixed(2.25, 1), "2.2");  // round-half-even on the binary value, as printf does
  EXPECT_EQ(formatFixed(3, 1), "3.0");
  EXPECT_EQ(shortestText(0.1), "0.1");
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.0"},      {3, "3.0"},         {900, "900.0"},      {0.5, "0.5"},       {-12.25, "-12.25"},
      {1e16, "1e+16"}, {0.00001, "1e-05"}, {1.5e-7, "1.5e-07"}, {0.0001, "0.0001"},
  };
  for (const Case& c : cases) EXPECT_EQ(platformDescription(c.value), c.text) << c.value;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
