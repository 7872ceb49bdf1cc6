#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/tests/frame_probe.hpp"

namespace ui = quorbelui::platform::ui;
using ui::testing::FrameHost;
using ui::testing::marked;

namespace {
namespace QUORBELUI_TEST_UNIT {

bool overlaps(const ui::Rect& a, const ui::Rect& b) {
  return a.x < b.maxX() && b.x < a.maxX() && a.y < b.maxY() && b.y < a.maxY();
}

bool inside(const ui::Rect& inner, ui::Size viewport) {
  return inner.x >= 0 && inner.y >= 0 && inner.maxX() <= viewport.width && inner.maxY() <= viewport.height;
}


TEST(DemoViews, TruncatingLabelCutsTheDetailAndFitsTheTitle) {
  const std::string detail = "Quarterly revenue reconciliation summary";
  FrameHost probe(
      ui::VStack(
          ui::HorizontalAlignment::leading, 6,
          {marked(ui::Text("Storage"), "storage-title"),
           marked(ui::Text(detail).lineLimit(1), "storage-detail").frame(120, std::nullopt, ui::Alignment::leading())}),
      {240, 96});
  ui::FontLibrary fonts;
  ui::TextMeasurer measurer(fonts);
  const ui::ResolvedFont body = ui::Font::body().resolve(ui::DynamicTypeSize::medium);
  EXPECT_GT(measurer.layout(detail, body, {}, std::nullopt).intrinsicWidth, 120.5);
  EXPECT_LE(probe.frame("storage-detail").width, 120);
  EXPECT_DOUBLE_EQ(probe.frame("storage-detail").height, measurer.layout(detail, body, {}, std::nullopt).lineHeight);
  EXPECT_DOUBLE_EQ(probe.frame("storage-title").width,
                   measurer.layout("Storage", body, {}, std::nullopt).intrinsicWidth);
}

TEST(DemoViews, UndersizedTapTargetAndLieFixturesCanBeWritten) {
  FrameHost tiny(ui::VStack(ui::HorizontalAlignment::center, 8,
                            {marked(ui::Text("Notifications"), "notifications-title"),
                             marked(ui::Button(ui::Image::systemName("xmark").imageScale(ui::ImageScale::small), [] {})
                                        .buttonStyle(ui::ButtonStyle::plain)
                                        .frame(6, 6),
                                    "dismiss-button")}),
                 {200, 120});
  EXPECT_EQ(tiny.frame("dismiss-button").size(), (ui::Size{6, 6}));
  EXPECT_DOUBLE_EQ(tiny.frame("dismiss-button").midX(), tiny.frame("notifications-title").midX());

  // A hidden placeholder keeps its frame while the real control sits 40 points further right.
  FrameHost misplaced(
      ui::VStack(ui::HorizontalAlignment::leading, 8,
                 {marked(ui::Text("Settings").font(ui::Font::headline()), "settings-title"),
                  marked(ui::Text("Save").hidden(), "settings-save")
                      .overlay(marked(ui::Button("Save", [] {}), "real").offset(40, 0), ui::Alignment::leading())})
          .padding(16),
      {260, 140});
  EXPECT_DOUBLE_EQ(misplaced.frame("real").x - misplaced.frame("settings-save").x, 40);
  const ui::Rect faded =
      FrameHost(marked(ui::Button("Submit", [] {}).frame(120, 44).background(ui::ColorView(ui::Color::blue())), "faded")
                    .opacity(0),
                {260, 140})
          .frame("faded");
  EXPECT_EQ(faded.size(), (ui::Size{120, 44}));  // laid out, though fully transparent
}

TEST(DemoViews, ToggleLayoutSwapsItsSectionThroughTheBinding) {
  std::optional<ui::Binding<bool>> isOn;
  auto view = ui::DynamicView([&](ui::ViewContext& context) {
    auto cell = context.state(false);
    isOn = cell.binding();
    const bool on = cell.value();
    return ui::VStack(
        ui::HorizontalAlignment::leading, 12,
        {marked(ui::Toggle("Show advanced options", cell.binding())
                    .toggleStyle(ui::ToggleStyle::switchStyle)
                    .frame(260, 28, ui::Alignment::leading()),
                "advanced-toggle"),
         ui::If(on,
                ui::Group({marked(ui::Text("Cache size: 512 MB"), "advanced-detail"),
                           marked(ui::Button("Clear cache", [] {}).buttonStyle(ui::ButtonStyle::plain).frame(140, 30),
                                  "clear-cache-button")}),
                marked(ui::Text("Advanced options are hidden"), "collapsed-summary"))});
  });
  FrameHost probe(view, {360, 200});
  auto ids = [&probe] {
    std::vector<std::string> names;
    for (const auto& [id, rect] : probe.latest) names.push_back(id);
    return names;
  };
  EXPECT_EQ(ids(), (std::vector<std::string>{"advanced-toggle", "collapsed-summary"}));
  EXPECT_EQ(probe.frame("advanced-toggle").size(), (ui::Size{260, 28}));

  isOn->set(true);
  probe.host.layoutSubtreeIfNeeded();
  EXPECT_EQ(ids(), (std::vector<std::string>{"advanced-toggle", "advanced-detail", "clear-cache-button"}));
  const ui::Rect toggle = probe.frame("advanced-toggle");
  const ui::Rect detail = probe.frame("advanced-detail");
  const ui::Rect button = probe.frame("clear-cache-button");
  EXPECT_EQ(button.size(), (ui::Size{140, 30}));
  EXPECT_DOUBLE_EQ(detail.y - toggle.maxY(), 12);
  EXPECT_FALSE(overlaps(toggle, detail) || overlaps(detail, button) || overlaps(toggle, button));
  for (const auto& rect : {toggle, detail, button}) EXPECT_TRUE(inside(rect, {360, 200}));

  isOn->set(false);
  probe.host.layoutSubtreeIfNeeded();
  EXPECT_EQ(ids(), (std::vector<std::string>{"advanced-toggle", "collapsed-summary"}));
}
}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
