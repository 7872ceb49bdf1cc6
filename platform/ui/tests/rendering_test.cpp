#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/build_paths.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/png_codec.hpp"
#include "platform/ui/hosting_view.hpp"
#include "platform/ui/tests/clean_settings_view.hpp"
#include "platform/ui/tests/frame_probe.hpp"

namespace ui = quorbelui::platform::ui;

namespace {
namespace QUORBELUI_TEST_UNIT {

ui::RgbaRaster drawn(const ui::View& view, ui::Size size, double scale = 1) {
  ui::HostingView host(view);
  host.setFrame({{0, 0}, size});
  host.layoutSubtreeIfNeeded();
  return host.draw(scale);
}

std::array<int, 4> at(const ui::RgbaRaster& raster, int x, int y) {
  const auto* p = raster.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

bool anyOpaqueIn(const ui::RgbaRaster& raster, const ui::Rect& rect) {
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.maxY()); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.maxX()); ++x) {
      if (raster.pixel(x, y)[3] > 128) return true;
    }
  }
  return false;
}


TEST(Rendering, CleanSettingsDrawsTheSameBytesTwiceAndShowsItsParts) {
  ui::testing::FrameHost probe(ui::testing::cleanSettings(), {360, 260});
  const ui::RgbaRaster first = probe.host.draw();
  probe.host.setNeedsLayout();
  probe.host.layoutSubtreeIfNeeded();
  EXPECT_EQ(first, probe.host.draw());
  const std::string png = quorbelui::foundation::encodePng(first.width, first.height, first.samples);
  const ui::RgbaRaster second = drawn(ui::testing::cleanSettings().frame(360, 260), {360, 260});
  EXPECT_EQ(png, quorbelui::foundation::encodePng(second.width, second.height, second.samples));
  quorbelui::foundation::writeFileAtomically(quorbelui::testing::binaryDir() + "/platform_ui_clean_settings.png",
                                             png);

  const ui::Rect card = probe.frame("card-surface");
  const ui::Rect pill = probe.frame("card-pill");
  const auto surface = at(first, static_cast<int>(card.x + 20), static_cast<int>(card.y + 40));
  EXPECT_NEAR(surface[3], 51, 2);  // gray at opacity 0.2
  const auto badge = at(first, static_cast<int>(pill.x + 3), static_cast<int>(pill.midY()));
  EXPECT_EQ(badge[3], 255);
  EXPECT_GT(badge[2], badge[0]);  // the accent colour, blue
  // Both button titles draw glyphs inside their frames, and nothing lies beyond the row.
  const ui::Rect row = probe.frame("button-row");
  EXPECT_TRUE(anyOpaqueIn(first, probe.frame("cancel-button")));
  EXPECT_TRUE(anyOpaqueIn(first, probe.frame("save-button")));
  EXPECT_FALSE(anyOpaqueIn(first, {row.maxX(), row.y, 360 - row.maxX(), row.height}));
}

TEST(Rendering, ZOrderOpacityClippingAndHiddenViews) {
  auto square = [](ui::Color color) { return ui::ColorView(color).frame(20, 20); };
  EXPECT_EQ(at(drawn(ui::ZStack({square(ui::Color::red()), square(ui::Color::blue())}), {20, 20}), 10, 10),
            (std::array<int, 4>{0, 122, 255, 255}));
  EXPECT_EQ(at(drawn(ui::ZStack({square(ui::Color::red()).zIndex(1), square(ui::Color::blue())}), {20, 20}), 10, 10),
            (std::array<int, 4>{255, 59, 48, 255}));
  EXPECT_EQ(at(drawn(square(ui::Color::white()).opacity(0.5), {20, 20}), 10, 10)[3], 128);
  EXPECT_EQ(at(drawn(square(ui::Color::white()).hidden(), {20, 20}), 10, 10)[3], 0);

  const auto wide = ui::ColorView(ui::Color::red()).frame(60, 20);
  EXPECT_EQ(at(drawn(wide.frame(20, 20), {60, 20}), 50, 10)[3], 255);
  EXPECT_EQ(at(drawn(wide.frame(20, 20).clipped(), {60, 20}), 50, 10)[3], 0);
  // A background is drawn behind its view.
  EXPECT_EQ(at(drawn(square(ui::Color::blue()).background(ui::ColorView(ui::Color::red())), {20, 20}), 10, 10)[0], 0);
}

TEST(Rendering, SchemesScalesAndTheImageRenderer) {
  const auto label = ui::Text("Hi").font(ui::Font::system(20)).frame(40, 30);
  const auto light = drawn(label, {40, 30});
  const auto dark = drawn(label.environment(ui::Env::colorScheme, ui::ColorScheme::dark), {40, 30});
  int lightMax = 0, darkMax = 0;
  for (std::size_t i = 0; i < light.samples.size(); i += 4) {
    if (light.samples[i + 3] > 200) lightMax = std::max<int>(lightMax, light.samples[i]);
    if (dark.samples[i + 3] > 200) darkMax = std::max<int>(darkMax, dark.samples[i]);
  }
  EXPECT_EQ(lightMax, 0);   // black glyphs
  EXPECT_EQ(darkMax, 255);  // white glyphs

  ui::ImageRenderer renderer(ui::ColorView(ui::Color::green()).frame(30, 10));
  renderer.scale = 2;
  const auto image = renderer.render();
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 60);
  EXPECT_EQ(image->height, 20);
  EXPECT_EQ(at(*image, 59, 19)[3], 255);
  EXPECT_FALSE(ui::ImageRenderer(ui::EmptyView()).render().has_value());
}

TEST(Rendering, TheImageRendererEvaluatesBodiesButNeverRunsPreferenceHandlers) {
  static const ui::PreferenceKey<int> widthKey{0, [](int& value, const int& next) { value += next; }};
  int bodies = 0;
  int handled = 0;
  const auto content =
      ui::DynamicView([&bodies](ui::ViewContext&) {
        ++bodies;
        return ui::ColorView(ui::Color::red()).frame(20, 10).preference(widthKey, 20);
      }).onPreferenceChange(widthKey, std::function<void(const int&)>([&handled](const int&) { ++handled; }));
  ui::HostingView host(content);
  host.setFrame({0, 0, 20, 10});
  host.layoutSubtreeIfNeeded();
  ASSERT_EQ(handled, 1);
  const int bodiesBefore = bodies;

  const auto image = ui::ImageRenderer(content).render();
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->samples, host.draw().samples);
  EXPECT_GT(bodies, bodiesBefore);
  EXPECT_EQ(handled, 1);
}
}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
