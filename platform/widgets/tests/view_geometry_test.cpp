#include <gtest/gtest.h>

#include "platform/widgets/widgets.hpp"

namespace quorbelui::platform::widgets {
namespace {
namespace QUORBELUI_TEST_UNIT {

class FlippedView : public NSView {
 public:
  using NSView::NSView;
  bool isFlipped() const override { return true; }
};

class CardView : public NSView {
 public:
  using NSView::NSView;
};

std::shared_ptr<NSView> plain(bool flipped, Rect frame) {
  return flipped ? std::shared_ptr<NSView>(make<FlippedView>(frame)) : make<NSView>(frame);
}

TEST(NSViewGeometry, ConvertRectAcrossFlippedAndUnflippedViews) {
  struct Case {
    const char* name;
    bool rootFlipped;
    bool middleFlipped;
    Rect expected;  // the leaf's bounds in the root
  };
  // Root 200 x 100; middle at (10, 20, 100, 60); leaf at (5, 10, 30, 20) in the middle.
  const Case cases[] = {
      {"both unflipped: offsets add", false, false, {15, 30, 30, 20}},
      {"both flipped: offsets add", true, true, {15, 30, 30, 20}},
      {"flipped middle in unflipped root: leaf y from the middle's top", false, true, {15, 50, 30, 20}},
      {"unflipped middle in flipped root: leaf y from the middle's bottom", true, false, {15, 50, 30, 20}},
  };
  for (const Case& c : cases) {
    auto root = plain(c.rootFlipped, {0, 0, 200, 100});
    auto middle = plain(c.middleFlipped, {10, 20, 100, 60});
    auto leaf = make<NSView>(Rect{5, 10, 30, 20});
    root->addSubview(middle);
    middle->addSubview(leaf);
    EXPECT_EQ(leaf->convertRect(leaf->bounds(), root.get()), c.expected) << c.name;
    // And back again.
    EXPECT_EQ(leaf->convertRectFrom(c.expected, root.get()), leaf->bounds()) << c.name;
  }
}

TEST(NSViewGeometry, BoundsOriginShiftsSubviews) {
  auto clip = make<FlippedView>(Rect{0, 0, 100, 100});
  auto document = make<FlippedView>(Rect{0, 0, 100, 400});
  clip->addSubview(document);
  clip->setBoundsOrigin({0, 150});
  EXPECT_EQ(document->convertRect({0, 200, 10, 10}, clip.get()), (Rect{0, 200, 10, 10}));
  // 50 below the clip view's top is 40 above its bottom in the unflipped base.
  EXPECT_EQ(document->convertRect({0, 200, 10, 10}, nullptr), (Rect{0, 40, 10, 10}));
}

TEST(NSViewGeometry, AutoresizingMasksShareTheChange) {
  using M = NSAutoresizingMaskOptions;
  struct Case {
    unsigned mask;
    Rect expected;
  };
  // A 100 x 100 superview grows to 160 x 120; the subview sits at (10, 10, 40, 40).
  const Case cases[] = {
      {M::none, {10, 10, 40, 40}},
      {M::width | M::height, {10, 10, 100, 60}},
      {M::minXMargin | M::minYMargin, {70, 30, 40, 40}},
      {M::minXMargin | M::width, {40, 10, 70, 40}},
      {M::maxXMargin | M::maxYMargin, {10, 10, 40, 40}},
  };
  for (const Case& c : cases) {
    auto root = make<NSView>(Rect{0, 0, 100, 100});
    auto view = make<NSView>(Rect{10, 10, 40, 40});
    view->autoresizingMask = c.mask;
    root->addSubview(view);
    root->setFrameSize({160, 120});
    EXPECT_EQ(view->frame(), c.expected) << c.mask;
  }
}

TEST(NSViewGeometry, FittingSizeFromIntrinsicArrangedOrSubviews) {
  auto measuring = std::make_shared<FixedAdvanceMeasuring>(7, 16);
  auto label = NSTextField::label("Hello");  // 5 characters of 7 points
  label->setTextMeasuring(measuring);
  EXPECT_EQ(label->fittingSize(), (Size{35, 16}));

  auto box = make<NSView>();
  box->addSubview(make<NSView>(Rect{10, 10, 50, 20}));
  box->addSubview(make<NSView>(Rect{0, 40, 20, 30}));
  EXPECT_EQ(box->fittingSize(), (Size{60, 70}));
  EXPECT_EQ(make<NSView>()->fittingSize(), (Size{0, 0}));

  auto a = NSTextField::label("abc"), b = NSTextField::label("abcdef"), hidden = NSTextField::label("x");
  hidden->setHidden(true);
  auto stack = NSStackView::stack({a, b, hidden});
  stack->setTextMeasuring(measuring);
  stack->spacing = 4;
  stack->edgeInsets = {10, 20, 10, 20};
  EXPECT_EQ(stack->fittingSize(), (Size{42 + 40, 16 + 4 + 16 + 20}));
  stack->distribution = NSStackViewDistribution::fillEqually;
  stack->orientation = NSUserInterfaceLayoutOrientation::horizontal;
  EXPECT_EQ(stack->fittingSize(), (Size{42 * 2 + 4 + 40, 16 + 20}));

  // A text field has an intrinsic height only: its width comes from the subviews' box (none).
  EXPECT_EQ(NSTextField::textField("x")->fittingSize(), (Size{0, 22}));
}

TEST(NSViewGeometry, StackLayoutFillsAndFillsEqually) {
  auto measuring = std::make_shared<FixedAdvanceMeasuring>(10, 20);
  auto a = NSTextField::label("ab"), field = NSTextField::textField(""), b = NSTextField::label("abcd");
  auto stack = NSStackView::stack({a, field, b}, NSUserInterfaceLayoutOrientation::horizontal);
  stack->setTextMeasuring(measuring);
  stack->spacing = 10;
  stack->setFrame({0, 0, 200, 30});
  stack->layoutSubtreeIfNeeded();
  // The field has no intrinsic width: it takes the spare 200 - 20 - 40 - 20.
  EXPECT_EQ(a->frame(), (Rect{0, 0, 20, 20}));
  EXPECT_EQ(field->frame(), (Rect{30, 0, 120, 22}));
  EXPECT_EQ(b->frame(), (Rect{160, 0, 40, 20}));

  stack->distribution = NSStackViewDistribution::fillEqually;
  stack->setNeedsLayout();
  stack->layoutSubtreeIfNeeded();
  EXPECT_EQ(b->frame(), (Rect{140, 0, 60, 20}));
}

TEST(NSViewGeometry, SplitViewPutsDividersBetweenPanes) {
  auto split = make<NSSplitView>(Rect{0, 0, 201, 100});
  auto left = make<NSView>(), right = make<NSView>();
  split->addArrangedSubview(left);
  split->addArrangedSubview(right);
  split->layoutSubtreeIfNeeded();
  ASSERT_EQ(split->subviews().size(), 3u);
  EXPECT_EQ(split->subviews()[1]->className(), "_NSSplitViewDivider");
  EXPECT_EQ(left->frame(), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(split->subviews()[1]->frame(), (Rect{100, 0, 1, 100}));
  EXPECT_EQ(right->frame(), (Rect{101, 0, 100, 100}));
}

TEST(NSViewGeometry, AlignmentRectOfPushButtonsOnly) {
  Rect frame{10, 10, 80, 32};
  EXPECT_EQ(NSButton::button("OK")->alignmentRectForFrame(frame), (Rect{16, 16, 68, 20}));
  EXPECT_EQ(NSButton::checkbox("On")->alignmentRectForFrame(frame), frame);
  EXPECT_EQ(make<NSView>()->alignmentRectForFrame(frame), frame);
}

TEST(NSViewGeometry, ClassNamesAndTheLibrarysOwnTypes) {
  EXPECT_EQ(make<NSView>()->className(), "NSView");
  EXPECT_EQ(NSButton::button("x")->className(), "NSButton");
  EXPECT_EQ(make<CardView>()->className(), "CardView");
  EXPECT_TRUE(make<NSPopUpButton>()->isSystemProvided());
  EXPECT_FALSE(make<CardView>()->isSystemProvided());
}

TEST(NSViewGeometry, AppearanceIsInherited) {
  auto root = make<NSView>(), child = make<NSView>();
  root->addSubview(child);
  EXPECT_EQ(child->effectiveAppearance().name, NSAppearanceNameAqua);
  root->appearance = NSAppearance::named(NSAppearanceNameDarkAqua);
  EXPECT_TRUE(child->effectiveAppearance().isDark());
  child->appearance = NSAppearance{};
  EXPECT_FALSE(child->effectiveAppearance().isDark());
}

TEST(NSViewGeometry, ControllerLoadsItsViewOnceOnFirstUse) {
  struct Counting : NSViewController {
    int loads = 0;
    void loadView() override {
      ++loads;
      setView(make<NSView>(Rect{0, 0, 10, 10}));
    }
  } controller;
  EXPECT_FALSE(controller.isViewLoaded());
  NSView* first = controller.view().get();
  EXPECT_EQ(controller.view().get(), first);
  EXPECT_EQ(controller.loads, 1);
}

TEST(NSViewGeometry, ControlsChangeTheirValuesAsClicked) {
  auto box = NSButton::checkbox("Mixed");
  box->allowsMixedState = true;
  std::vector<NSControlStateValue> seen;
  int actions = 0;
  box->action = [&](NSControl&) { ++actions; };
  for (int i = 0; i < 3; ++i) {
    box->performClick();
    seen.push_back(box->state());
  }
  EXPECT_EQ(seen, (std::vector{NSControlStateValue::on, NSControlStateValue::mixed, NSControlStateValue::off}));
  EXPECT_EQ(actions, 3);

  auto group = make<NSView>();
  auto r1 = NSButton::radioButton("A"), r2 = NSButton::radioButton("B");
  group->addSubview(r1);
  group->addSubview(r2);
  r1->performClick();
  r2->performClick();
  EXPECT_EQ(r1->state(), NSControlStateValue::off);
  EXPECT_EQ(r2->state(), NSControlStateValue::on);

  auto stepper = make<NSStepper>();
  stepper->maxValue = 2;
  for (int i = 0; i < 5; ++i) stepper->step(1);
  EXPECT_EQ(stepper->doubleValue(), 2);
  stepper->setEnabled(false);
  EXPECT_FALSE(stepper->step(-1));
  EXPECT_EQ(stepper->doubleValue(), 2);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::widgets
