#include <gtest/gtest.h>

#include "platform/ui/tests/clean_settings_view.hpp"

namespace ui = quorbelui::platform::ui;

TEST(HostingView, FittingSizeFramesAndEmptying) {
  ui::HostingView host(ui::testing::cleanSettings());
  const ui::Size fitting = host.fittingSize();
  EXPECT_DOUBLE_EQ(fitting.width, 240);
  EXPECT_GT(fitting.height, 80 + 32 + 24);
  EXPECT_EQ(host.sizeThatFits({500.0, 500.0}), fitting);  // nothing in it stretches

  host.setFrame({0, 0, fitting.width, fitting.height});
  host.layoutSubtreeIfNeeded();
  const ui::RgbaRaster shown = host.draw();
  EXPECT_EQ(shown.width, 240);
  bool anything = false;
  for (std::size_t i = 3; i < shown.samples.size(); i += 4) anything = anything || shown.samples[i] != 0;
  EXPECT_TRUE(anything);

  // A second host in the same process is independent of the first.
  ui::HostingView other{ui::ColorView(ui::Color::red())};
  other.setFrame({0, 0, 4, 4});
  EXPECT_EQ(other.draw().pixel(2, 2)[3], 255);

  host.setRootView(ui::EmptyView());
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(host.fittingSize(), (ui::Size{0, 0}));
  const ui::RgbaRaster empty = host.draw();
  EXPECT_EQ(empty.samples, std::vector<std::uint8_t>(empty.samples.size(), 0));
}

TEST(HostingView, DrawsAtAScaleAndCentresContentInItsBounds) {
  ui::HostingView host(ui::ColorView(ui::Color::black()).frame(10, 10));
  host.setFrame({0, 0, 30, 30});
  const ui::RgbaRaster doubled = host.draw(2);
  EXPECT_EQ(doubled.width, 60);
  EXPECT_EQ(doubled.pixel(30, 30)[3], 255);  // the square spans 20 to 40 pixels
  EXPECT_EQ(doubled.pixel(19, 30)[3], 0);
  EXPECT_EQ(doubled.pixel(40, 30)[3], 0);
}
