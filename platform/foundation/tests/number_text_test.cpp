#include "platform/foundation/number_text.hpp"

#include <limits>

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
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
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
