#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "platform/ui/hosting_view.hpp"

namespace ui = quorbelui::platform::ui;

namespace {
namespace QUORBELUI_TEST_UNIT {

class AnimationTest : public ::testing::Test {
 protected:
  std::shared_ptr<ui::ManualFrameClock> clock = std::make_shared<ui::ManualFrameClock>();
  std::optional<ui::State<bool>> shown;

  std::unique_ptr<ui::HostingView> host(const std::function<ui::View(bool)>& content) {
    auto view = ui::DynamicView([this, content](ui::ViewContext& context) {
      auto state = context.state(false);
      shown = state;
      return content(state.value());
    });
    auto result = std::make_unique<ui::HostingView>(view, ui::HostingOptions{nullptr, clock});
    result->setFrame({0, 0, 20, 20});
    result->layoutSubtreeIfNeeded();
    return result;
  }

  static int alpha(ui::HostingView& host) { return host.draw().pixel(10, 10)[3]; }
};

ui::View square() { return ui::ColorView(ui::Color::white()).frame(20, 20); }


TEST_F(AnimationTest, OpacityReachesItsMidpointAndEndAtTheExpectedTicks) {
  auto view = host([](bool on) { return square().opacity(on ? 1 : 0).animation(ui::Animation::linear(1), on); });
  EXPECT_EQ(alpha(*view), 0);
  shown->set(true);
  view->layoutSubtreeIfNeeded();
  EXPECT_EQ(alpha(*view), 0);  // the animation starts now
  EXPECT_TRUE(view->hasRunningAnimations());
  clock->tick(30);  // half a second at 60 frames a second
  EXPECT_NEAR(alpha(*view), 128, 1);
  clock->tick(29);
  EXPECT_TRUE(view->hasRunningAnimations());
  clock->tick(1);
  EXPECT_EQ(alpha(*view), 255);
  EXPECT_FALSE(view->hasRunningAnimations());
}

TEST_F(AnimationTest, TransactionsAnimateAndDisablingClearsTheAnimation) {
  auto view = host([](bool on) { return square().opacity(on ? 1 : 0); });
  view->withTransaction(ui::Transaction(ui::Animation::easeInOut(1)), [&] { shown->set(true); });
  view->layoutSubtreeIfNeeded();
  clock->tick(15);  // a quarter: ease-in-out gives 2 * 0.25^2 = 0.125
  EXPECT_NEAR(alpha(*view), 32, 1);
  clock->advance(1);
  EXPECT_EQ(alpha(*view), 255);

  // Without an animation the change shows at once.
  shown->set(false);
  view->layoutSubtreeIfNeeded();
  EXPECT_EQ(alpha(*view), 0);

  // A rule that drops animations from transactions that disable them, as a host's pinned policy does.
  auto ruled = host([](bool on) {
    return square()
        .opacity(on ? 1 : 0)
        .animation(ui::Animation::linear(1), on)
        .transaction([](ui::Transaction& transaction) {
          if (transaction.disablesAnimations) transaction.animation.reset();
        });
  });
  ui::Transaction disabled;
  disabled.disablesAnimations = true;
  ruled->withTransaction(disabled, [&] { shown->set(true); });
  ruled->layoutSubtreeIfNeeded();
  EXPECT_EQ(alpha(*ruled), 255);
  EXPECT_FALSE(ruled->hasRunningAnimations());
}

TEST_F(AnimationTest, ABodyThatThrowsLeavesThePreviousTransactionInPlace) {
  auto view = host([](bool on) { return square().opacity(on ? 1 : 0); });
  // Around an inner transaction that throws, the outer one still animates the change.
  view->withTransaction(ui::Transaction(ui::Animation::linear(1)), [&] {
    EXPECT_THROW(view->withTransaction(ui::Transaction(), [] { throw std::runtime_error("body failed"); }),
                 std::runtime_error);
    shown->set(true);
  });
  view->layoutSubtreeIfNeeded();
  clock->tick(30);
  EXPECT_NEAR(alpha(*view), 128, 1);
  clock->advance(1);

  // After an outermost transaction that throws, a change shows at once again.
  EXPECT_THROW(
      view->withTransaction(ui::Transaction(ui::Animation::linear(1)), [] { throw std::runtime_error("body failed"); }),
      std::runtime_error);
  shown->set(false);
  view->layoutSubtreeIfNeeded();
  EXPECT_EQ(alpha(*view), 0);
  EXPECT_FALSE(view->hasRunningAnimations());
}

TEST_F(AnimationTest, OffsetsAndColoursInterpolate) {
  auto moving = host([](bool on) {
    return ui::ZStack(ui::Alignment::topLeading(),
                      {ui::ColorView(ui::Color::clear()).frame(20, 20),
                       ui::ColorView(on ? ui::Color::rgb(0, 0, 1) : ui::Color::rgb(1, 0, 0))
                           .frame(4, 4)
                           .offset(on ? 16 : 0, 0)})
        .animation(ui::Animation::linear(1), on);
  });
  shown->set(true);
  moving->layoutSubtreeIfNeeded();
  clock->tick(30);
  moving->layoutSubtreeIfNeeded();
  const auto raster = moving->draw();
  const auto* middle = raster.pixel(9, 1);  // the square is halfway, at x 8 to 12
  EXPECT_EQ(middle[3], 255);
  EXPECT_NEAR(middle[0], 128, 1);
  EXPECT_NEAR(middle[2], 128, 1);
  EXPECT_EQ(raster.pixel(1, 1)[3], 0);
  clock->tick(30);
  moving->layoutSubtreeIfNeeded();
  EXPECT_EQ(moving->draw().pixel(17, 1)[2], 255);
}
}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
