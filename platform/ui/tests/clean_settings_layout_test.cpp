#include <gtest/gtest.h>

#include "platform/ui/tests/clean_settings_view.hpp"

namespace ui = quorbelui::platform::ui;
using ui::testing::marked;
using ui::testing::relative;

TEST(CleanSettingsLayout, ReproducesTheGeometryTable) {
  ui::testing::FrameHost probe(ui::testing::cleanSettings(), {360, 260});
  const ui::Rect group = probe.frame("card-layer");
  const ui::Rect row = probe.frame("button-row");
  EXPECT_EQ(group.size(), (ui::Size{240, 80}));
  EXPECT_EQ(relative(probe.frame("card-surface"), group), (ui::Rect{0, 8, 220, 64}));
  EXPECT_EQ(relative(probe.frame("card-pill"), group), (ui::Rect{180, 0, 60, 24}));
  EXPECT_EQ(row.size(), (ui::Size{204, 32}));
  EXPECT_EQ(relative(probe.frame("cancel-button"), row), (ui::Rect{0, 0, 96, 32}));
  EXPECT_EQ(relative(probe.frame("save-button"), row), (ui::Rect{108, 0, 96, 32}));

  // Three rows on one leading edge, 12 apart, in a stack 240 wide centred in the viewport.
  const ui::Rect title = probe.frame("settings-title");
  EXPECT_EQ(title.x, group.x);
  EXPECT_EQ(row.x, group.x);
  EXPECT_DOUBLE_EQ(group.y - title.maxY(), 12);
  EXPECT_DOUBLE_EQ(row.y - group.maxY(), 12);
  EXPECT_DOUBLE_EQ(group.x, (360 - 240) / 2.0);
  EXPECT_DOUBLE_EQ(title.y + (row.maxY() - title.y) / 2, 130);
}

TEST(CleanSettingsLayout, EveryTextSitsOnOneLineAtItsNaturalWidth) {
  ui::testing::FrameHost probe(ui::testing::cleanSettings(true), {360, 260});
  ui::FontLibrary fonts;
  ui::TextMeasurer measurer(fonts);
  const struct {
    const char* id;
    const char* text;
    ui::Font font;
  } texts[] = {{"settings-title", "General", ui::Font::headline()},
               {"beta-text", "BETA", ui::Font::caption()},
               {"cancel-text", "Cancel", ui::Font::body()},
               {"save-text", "Save", ui::Font::body()}};
  for (const auto& expected : texts) {
    SCOPED_TRACE(expected.id);
    const auto natural =
        measurer.layout(expected.text, expected.font.resolve(ui::DynamicTypeSize::medium), {}, std::nullopt);
    EXPECT_EQ(natural.renderedLineCount, 1);
    EXPECT_DOUBLE_EQ(probe.frame(expected.id).width, natural.intrinsicWidth);
    EXPECT_DOUBLE_EQ(probe.frame(expected.id).height, natural.lineHeight);
  }
  // Centred in the badge and in the buttons.
  EXPECT_DOUBLE_EQ(probe.frame("beta-text").midX(), probe.frame("card-pill").midX());
  EXPECT_DOUBLE_EQ(probe.frame("save-text").midY(), probe.frame("save-button").midY());
}
