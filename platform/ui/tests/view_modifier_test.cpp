#include <gtest/gtest.h>

#include "platform/ui/tests/frame_probe.hpp"

namespace ui = quorbelui::platform::ui;
using ui::testing::FrameHost;
using ui::testing::marked;

namespace {
namespace QUORBELUI_TEST_UNIT {

// Pads its content and frames the padded view, so the order of the wrapping shows.
class Card : public ui::ViewModifier {
 public:
  explicit Card(double inset) : inset_(inset) {}
  ui::View body(const ui::View& content) const override { return marked(content.padding(inset_), "card"); }

 private:
  double inset_;
};


TEST(ViewModifier, WrapsTheContentAndChainsWithBuiltInModifiers) {
  FrameHost probe(ui::VStack(ui::HorizontalAlignment::leading, 0,
                             {marked(ui::ColorView(ui::Color::red()).frame(40, 20), "inner")
                                  .modifier(Card(5))
                                  .modifier(Card(3))
                                  .frame(100, 50)}),
                  {200, 100});
  // The outer card is applied last, around the inner one.
  ASSERT_EQ(probe.latest.size(), 3u);
  EXPECT_EQ(probe.latest[0].first, "inner");
  EXPECT_EQ(probe.latest[0].second.size(), (ui::Size{40, 20}));
  EXPECT_EQ(probe.latest[1].second.size(), (ui::Size{50, 30}));
  EXPECT_EQ(probe.latest[2].second.size(), (ui::Size{56, 36}));
  EXPECT_EQ(ui::testing::relative(probe.latest[0].second, probe.latest[2].second), (ui::Rect{8, 8, 40, 20}));
}
}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
