#include "platform/ui/text_layout.hpp"

#include <gtest/gtest.h>

namespace ui = quorbelui::platform::ui;

class TextLayoutTest : public ::testing::Test {
 protected:
  ui::FontLibrary fonts;
  ui::TextMeasurer measurer{fonts};
  ui::ResolvedFont body{13, ui::FontWeight::regular};
};

TEST_F(TextLayoutTest, IntrinsicWidthAndLineHeightComeFromTheFace) {
  auto layout = measurer.layout("Storage", body, ui::ProposedSize::unspecified(), std::nullopt);
  EXPECT_EQ(layout.renderedLineCount, 1);
  EXPECT_EQ(layout.idealLineCount, 1);
  EXPECT_GT(layout.intrinsicWidth, 30);
  EXPECT_LT(layout.intrinsicWidth, 80);
  EXPECT_DOUBLE_EQ(layout.size.width, layout.intrinsicWidth);
  EXPECT_NEAR(layout.lineHeight, 13 * 2384.0 / 2048.0, 1e-9);  // DejaVu Sans: ascender 1901, descender 483
  EXPECT_DOUBLE_EQ(layout.size.height, layout.lineHeight);
  auto bold = measurer.layout("Storage", {13, ui::FontWeight::bold}, ui::ProposedSize::unspecified(), std::nullopt);
  EXPECT_GT(bold.intrinsicWidth, layout.intrinsicWidth);
}

TEST_F(TextLayoutTest, WrapsGreedilyAtSpacesAndBreaksLongWords) {
  const std::string text = "Quarterly revenue reconciliation summary";
  const double intrinsic = measurer.layout(text, body, {}, std::nullopt).intrinsicWidth;
  auto wrapped = measurer.layout(text, body, {120.0, std::nullopt}, std::nullopt);
  EXPECT_GE(wrapped.renderedLineCount, 2);
  EXPECT_EQ(wrapped.renderedLineCount, wrapped.idealLineCount);
  EXPECT_FALSE(wrapped.truncated);
  EXPECT_LE(wrapped.size.width, 120);
  for (std::size_t i = 0; i + 1 < wrapped.lines.size(); ++i) {
    // Greedy: the next line's first word would not have fitted on this line.
    const std::string next = wrapped.lines[i + 1].substr(0, wrapped.lines[i + 1].find(' '));
    EXPECT_GT(measurer.layout(wrapped.lines[i] + " " + next, body, {}, std::nullopt).intrinsicWidth, 120);
  }
  EXPECT_DOUBLE_EQ(wrapped.intrinsicWidth, intrinsic);
  auto broken = measurer.layout("reconciliation", body, {30.0, std::nullopt}, std::nullopt);
  EXPECT_GT(broken.renderedLineCount, 2);
  for (double width : broken.lineWidths) EXPECT_LE(width, 30);
  auto paragraphs = measurer.layout("a\n\nb", body, {}, std::nullopt);
  EXPECT_EQ(paragraphs.renderedLineCount, 3);
}

TEST_F(TextLayoutTest, LineLimitAndHeightTruncateTheTail) {
  const std::string text = "Quarterly revenue reconciliation summary";
  auto limited = measurer.layout(text, body, {120.0, std::nullopt}, 1);
  EXPECT_EQ(limited.renderedLineCount, 1);
  EXPECT_GE(limited.idealLineCount, 2);
  EXPECT_TRUE(limited.truncated);
  EXPECT_LE(limited.size.width, 120);
  EXPECT_EQ(limited.lines[0].rfind("\u2026"), limited.lines[0].size() - 3);
  EXPECT_GT(limited.intrinsicWidth, 120.5);

  auto byHeight = measurer.layout(text, body, {120.0, limited.lineHeight * 1.5}, std::nullopt);
  EXPECT_EQ(byHeight.renderedLineCount, 1);
  auto tiny = measurer.layout(text, body, {120.0, 1.0}, std::nullopt);
  EXPECT_EQ(tiny.renderedLineCount, 1);  // never fewer than one line

  auto unlimited = measurer.layout("one\ntwo\nthree", body, {}, 2);
  EXPECT_EQ(unlimited.lines, (std::vector<std::string>{"one", "two\u2026"}));
  EXPECT_EQ(unlimited.idealLineCount, 3);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLinesAndEveryLayoutCounts) {
  const auto before = measurer.measurementCount();
  auto empty = measurer.layout("", body, {}, std::nullopt);
  EXPECT_EQ(empty.renderedLineCount, 0);
  EXPECT_EQ(empty.size, (ui::Size{0, 0}));
  measurer.layout("x", body, {}, std::nullopt);
  EXPECT_EQ(measurer.measurementCount(), before + 2);
}
