#include "kernel/pixels/sampled_color.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "kernel/tests/pixels/hex_of.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::hexOf;

TEST(SampledColor, ReadsSixDigitHexTexts) {
  struct Case {
    const char* text;
    const char* hex;  // "none" when no colour
  };
  const Case cases[] = {
      {"#0a1bff", "#0A1BFF"}, {"0A1BFF", "#0A1BFF"}, {"+A1BFF", "#0A1BFF"}, {"-00000", "#000000"},
      {"-00001", "none"},     {"#FFF", "none"},      {"##FFFFFF", "none"},  {"#GGGGGG", "none"},
      {"", "none"},           {"#1234567", "none"},  {"12 456", "none"},    {"#\xC3\xA9\xC3\xA9\xC3\xA9", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(hexOf(SampledColor::fromHex(c.text)), c.hex) << c.text;
  EXPECT_EQ((SampledColor{10, 27, 255}).description(), "#0A1BFF");
}

TEST(SampledColor, ContrastRatiosAfterWcag) {
  struct Case {
    const char* foreground;
    const char* background;
    double rounded;
  };
  const Case cases[] = {
      {"#767676", "#FFFFFF", 4.54}, {"#777777", "#FFFFFF", 4.48}, {"#000000", "#FFFFFF", 21},
      {"#FFFFFF", "#000000", 21},   {"#123456", "#123456", 1},
  };
  for (const auto& c : cases) {
    double ratio =
        SampledColor::contrastRatio(*SampledColor::fromHex(c.foreground), *SampledColor::fromHex(c.background));
    EXPECT_DOUBLE_EQ(std::round(ratio * 100) / 100, c.rounded) << c.foreground << " on " << c.background;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
