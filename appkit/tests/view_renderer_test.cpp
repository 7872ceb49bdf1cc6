#include <gtest/gtest.h>

#include "appkit/render/appkit_renderer.hpp"

namespace quorbelui::appkit {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace w = platform::widgets;
using w::make;

// An application's own classes (not the library's).
class CardView : public w::NSView {
 public:
  using NSView::NSView;
};
class FancyTable : public w::NSTableView {
 public:
  using NSTableView::NSTableView;
};
class CustomControl : public w::NSControl {
 public:
  using NSControl::NSControl;
};
class FlippedView : public w::NSView {
 public:
  using NSView::NSView;
  bool isFlipped() const override { return true; }
};

std::shared_ptr<w::NSTextField> editable(bool enabled) {
  auto field = w::NSTextField::textField("x");
  field->setEnabled(enabled);
  return field;
}

const SemanticNode& only(const SemanticNode& tree) { return tree.children.at(0); }

TEST(AppKitRenderer, RolesByClassWithSubclasses) {
  struct Case {
    std::shared_ptr<w::NSView> view;
    std::string role;
  };
  auto progress = make<w::NSProgressIndicator>();
  const Case cases[] = {
      {make<w::NSPopUpButton>(std::vector<std::string>{"One"}), "menu"},
      {w::NSButton::checkbox("c"), "toggle"},
      {w::NSButton::radioButton("r"), "toggle"},
      {w::NSButton::button("p"), "button"},
      {make<w::NSSwitch>(), "toggle"},
      {make<w::NSSlider>(), "slider"},
      {make<w::NSStepper>(), "slider"},
      {w::NSTextField::label("l"), "text"},
      {w::NSTextField::textField("f"), "textField"},
      {make<w::NSSearchField>(), "textField"},
      {make<w::NSTextView>(), "textField"},
      {make<w::NSImageView>(), "image"},
      {make<w::NSTableView>(), "NSTableView"},
      {make<FancyTable>(), "FancyTable"},
      {make<w::NSOutlineView>(), "NSOutlineView"},
      {make<w::NSCollectionView>(), "NSCollectionView"},
      {make<w::NSTableRowView>(), "listRow"},
      {make<w::NSTabView>(), "tabBar"},
      {make<w::NSScrollView>(), "container"},
      {make<w::NSStackView>(), "container"},
      {make<w::NSClipView>(), "container"},
      {make<w::NSBox>(), "container"},
      {make<w::NSSplitView>(), "container"},
      {make<w::NSVisualEffectView>(), "container"},
      {progress, "progressIndicator"},
      {make<w::NSView>(), "container"},
      {make<CardView>(), "CardView"},
      {make<w::NSSegmentedControl>(), "NSSegmentedControl"},
  };
  for (const Case& c : cases) {
    c.view->setFrame({0, 0, 10, 10});
    EXPECT_EQ(AppKitRenderer::tree(*c.view).role.identifier(), c.role) << c.view->className();
  }
}

TEST(AppKitRenderer, IdsAndPathsFollowRolesAndIndices) {
  auto root = make<w::NSView>(platform::ui::Rect{0, 0, 200, 100});
  root->addSubview(w::NSButton::button("A"));
  auto container = make<w::NSView>(platform::ui::Rect{0, 0, 100, 50});
  container->identifier = "box";
  container->addSubview(w::NSTextField::label("Hi"));
  root->addSubview(container);
  auto twin = w::NSButton::button("B");
  twin->identifier = "box";
  root->addSubview(twin);
  SemanticNode tree = AppKitRenderer::tree(*root);
  EXPECT_EQ(tree.id, "ak:root");
  EXPECT_EQ(tree.children[0].id, "ak:root/button[0]");
  EXPECT_EQ(tree.children[1].id, "box");
  EXPECT_EQ(tree.children[1].children[0].id, "ak:root/container[1]/text[0]");
  EXPECT_EQ(tree.children[1].children[0].structuralPath, "root/container[1]/text[0]");
  // Ids are not made unique.
  EXPECT_EQ(tree.children[2].id, "box");
  EXPECT_EQ(tree.children[2].structuralPath, "root/button[2]");
}

TEST(AppKitRenderer, ChildRules) {
  auto scroll = make<w::NSScrollView>(platform::ui::Rect{0, 0, 100, 100});
  scroll->setHasVerticalScroller(true);
  auto document = make<FlippedView>(platform::ui::Rect{0, 0, 85, 300});
  document->addSubview(w::NSTextField::label("Row"));
  scroll->setDocumentView(document);
  SemanticNode tree = AppKitRenderer::tree(*scroll);
  ASSERT_EQ(tree.children.size(), 1u);
  EXPECT_EQ(tree.children[0].role.identifier(), "FlippedView");
  EXPECT_EQ(tree.attribute("scrollContainer")->boolValue(), true);
  EXPECT_EQ(tree.children[0].children.size(), 1u);

  EXPECT_TRUE(AppKitRenderer::tree(*make<w::NSScrollView>(platform::ui::Rect{0, 0, 10, 10})).children.empty());

  auto table = make<w::NSTableView>(platform::ui::Rect{0, 0, 100, 100});
  table->setRows({"One", "Two"});
  EXPECT_TRUE(AppKitRenderer::tree(*table).children.empty());

  auto button = w::NSButton::button("Parent");
  button->setFrame({0, 0, 80, 32});
  button->addSubview(make<w::NSView>(platform::ui::Rect{0, 0, 5, 5}));
  EXPECT_TRUE(AppKitRenderer::tree(*button).children.empty());
}

TEST(AppKitRenderer, FramesFromTheRootsTopLeft) {
  auto root = make<w::NSView>(platform::ui::Rect{0, 0, 100, 100});
  root->addSubview(make<w::NSView>(platform::ui::Rect{5, 10, 30, 20}));
  EXPECT_EQ(only(AppKitRenderer::tree(*root)).frame, (Rect{5, 70, 30, 20}));
  auto flipped = make<FlippedView>(platform::ui::Rect{0, 0, 100, 100});
  flipped->addSubview(make<w::NSView>(platform::ui::Rect{5, 10, 30, 20}));
  EXPECT_EQ(only(AppKitRenderer::tree(*flipped)).frame, (Rect{5, 10, 30, 20}));
}

TEST(AppKitRenderer, FittingTheRoot) {
  struct Case {
    const char* name;
    platform::ui::Rect frame;
    std::optional<ViewportSize> viewport;
    Rect expected;
    bool fitted;
  };
  // The subviews' box is 60 x 40.
  const Case cases[] = {
      {"empty: fitted", {}, std::nullopt, {0, 0, 60, 40}, true},
      {"width only: fitted height", {0, 0, 90, 0}, std::nullopt, {0, 0, 90, 40}, true},
      {"sized: kept", {0, 0, 90, 30}, std::nullopt, {0, 0, 90, 30}, false},
      {"viewport wins", {}, ViewportSize{390, 844}, {0, 0, 390, 844}, false},
  };
  for (const Case& c : cases) {
    auto root = make<w::NSView>(c.frame);
    root->addSubview(make<w::NSView>(platform::ui::Rect{10, 10, 50, 30}));
    SemanticNode tree = AppKitRenderer::tree(*root, c.viewport);
    EXPECT_EQ(tree.frame, c.expected) << c.name;
    EXPECT_EQ(tree.isSizedByFitting(), c.fitted) << c.name;
    EXPECT_EQ(root->frame(), c.frame) << c.name;
  }
  // Nothing to fit: the frame stays empty and nothing is marked.
  SemanticNode empty = AppKitRenderer::tree(*make<w::NSView>());
  EXPECT_FALSE(empty.isSizedByFitting());
  EXPECT_EQ(empty.isVisible, false);
}

TEST(AppKitRenderer, HiddenAncestorsHideTheirDescendants) {
  auto root = make<w::NSView>(platform::ui::Rect{0, 0, 100, 100});
  auto hidden = make<w::NSView>(platform::ui::Rect{0, 0, 50, 50});
  hidden->setHidden(true);
  auto inside = make<w::NSView>(platform::ui::Rect{0, 0, 10, 10});
  hidden->addSubview(inside);
  auto transparent = make<w::NSView>(platform::ui::Rect{0, 0, 50, 50});
  transparent->setAlphaValue(0);
  transparent->addSubview(make<w::NSView>(platform::ui::Rect{0, 0, 10, 10}));
  root->addSubview(hidden);
  root->addSubview(transparent);
  root->addSubview(make<w::NSView>(platform::ui::Rect{0, 0, 0, 10}));
  root->addSubview(make<w::NSView>(platform::ui::Rect{0, 0, 10, 10}));
  SemanticNode tree = AppKitRenderer::tree(*root);
  std::vector<bool> visible;
  for (const SemanticNode* node : tree.flattened()) visible.push_back(*node->isVisible);
  // root, hidden, inside, transparent, its child, zero-width, plain
  EXPECT_EQ(visible, (std::vector<bool>{true, false, false, false, false, false, true}));
  // A hidden superview above the root hides it too.
  auto above = make<w::NSView>(platform::ui::Rect{0, 0, 100, 100});
  above->setHidden(true);
  above->addSubview(root);
  EXPECT_EQ(AppKitRenderer::tree(*root).isVisible, false);
}

TEST(AppKitRenderer, ControlAttributes) {
  auto mixed = w::NSButton::checkbox("m");
  mixed->allowsMixedState = true;
  auto on = w::NSButton::checkbox("o");
  on->setState(w::NSControlStateValue::on);
  auto toggle = make<w::NSSwitch>();
  toggle->setState(w::NSControlStateValue::on);
  struct Case {
    std::shared_ptr<w::NSView> view;
    std::map<std::string, AttributeValue> expected;
  };
  const Case cases[] = {
      {w::NSButton::checkbox("off"), {}},
      {on, {{"state", 1.0}}},
      {mixed, {{"state", 0.0}}},
      {toggle, {{"isOn", true}}},
      {w::NSSlider::slider(0.25, 0, 1), {{"sliderValue", 0.25}}},
      {w::NSTextField::label("l"), {}},
      {editable(true), {{"isEditable", true}}},
      {editable(false), {{"isEditable", true}, {"isEnabled", false}}},
  };
  for (const Case& c : cases) {
    auto root = make<CardView>(platform::ui::Rect{0, 0, 100, 100});
    c.view->setFrame({0, 0, 50, 20});
    root->addSubview(c.view);
    Attributes attributes = only(AppKitRenderer::tree(*root)).attributes;
    for (const auto& key : {"appkit.geometry", "appkit.rawBounds.x", "appkit.rawBounds.y", "appkit.rawBounds.width",
                            "appkit.rawBounds.height"})
      attributes.erase(key);
    EXPECT_EQ(attributes, (Attributes(c.expected.begin(), c.expected.end()))) << c.view->className();
  }
}

TEST(AppKitRenderer, AlignmentFramesOfSystemControlsOnly) {
  auto root = make<w::NSView>(platform::ui::Rect{0, 0, 200, 100});
  auto push = w::NSButton::button("OK");
  push->setFrame({10, 10, 80, 32});
  auto custom = make<CustomControl>(platform::ui::Rect{100, 10, 80, 32});
  root->addSubview(push);
  root->addSubview(custom);
  SemanticNode tree = AppKitRenderer::tree(*root);
  const SemanticNode& button = tree.children[0];
  EXPECT_EQ(button.frame, (Rect{16, 64, 68, 20}));
  EXPECT_EQ(button.attribute("appkit.geometry")->stringValue(), "alignment-rect");
  EXPECT_EQ(button.paintedFrame(), (Rect{10, 58, 80, 32}));
  const SemanticNode& own = tree.children[1];
  EXPECT_EQ(own.attribute("appkit.geometry"), nullptr);
  EXPECT_EQ(own.attribute("appkit.rawBounds.x"), nullptr);
  EXPECT_EQ(own.frame, (Rect{100, 58, 80, 32}));
  // The root itself is never aligned.
  EXPECT_EQ(AppKitRenderer::tree(*push).attribute("appkit.geometry"), nullptr);
}

TEST(AppKitRenderer, SystemRenderedFurniture) {
  auto split = make<w::NSSplitView>(platform::ui::Rect{0, 0, 201, 100});
  split->addArrangedSubview(make<w::NSView>());
  split->addArrangedSubview(make<CardView>());
  SemanticNode tree = AppKitRenderer::tree(*split);
  ASSERT_EQ(tree.children.size(), 3u);
  EXPECT_FALSE(tree.children[0].isSystemRendering());
  EXPECT_TRUE(tree.children[1].isSystemRendering());
  EXPECT_EQ(tree.children[1].role.identifier(), "_NSSplitViewDivider");
  EXPECT_FALSE(tree.children[2].isSystemRendering());
}

TEST(AppKitRenderer, TextMetricsWithFixedAdvances) {
  struct Case {
    const char* name;
    std::string text;
    platform::ui::Rect frame;
    int maximumLines;
    std::optional<TextMetrics> expected;
  };
  // 10 points a character, 20 a line: each word of 4 needs 40 points, so 45 wraps to a word a line.
  const Case cases[] = {
      {"needs three, shows two", "aaaa bbbb cccc", {0, 0, 45, 40}, 0, TextMetrics{140, 2, 3}},
      {"capped at one line", "aaaa bbbb cccc", {0, 0, 45, 40}, 1, TextMetrics{140, 1, 3}},
      {"fits", "aaaa", {0, 0, 100, 20}, 0, TextMetrics{40, 1, 1}},
      {"a line break: none", "aaaa\nbbbb", {0, 0, 100, 40}, 0, std::nullopt},
      {"a line separator: none", "aaaa\u2028bbbb", {0, 0, 100, 40}, 0, std::nullopt},
      {"a next line: none", "aaaa\u0085bbbb", {0, 0, 100, 40}, 0, std::nullopt},
      {"a carriage return: none", "aaaa\rbbbb", {0, 0, 100, 40}, 0, std::nullopt},
      {"other non-ASCII text measures", "\u00e9t\u00e9", {0, 0, 100, 20}, 0, TextMetrics{30, 1, 1}},
      {"no width: none", "aaaa", {0, 0, 0, 20}, 0, std::nullopt},
      {"empty: none", "", {0, 0, 100, 20}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    auto root = make<w::NSView>(platform::ui::Rect{0, 0, 200, 200});
    root->setTextMeasuring(std::make_shared<w::FixedAdvanceMeasuring>(10, 20));
    auto label = w::NSTextField::label(c.text);
    label->setFrame(c.frame);
    label->maximumNumberOfLines = c.maximumLines;
    root->addSubview(label);
    EXPECT_EQ(only(AppKitRenderer::tree(*root)).textMetrics, c.expected) << c.name;
  }
  // A view without a font measures nothing.
  auto root = make<w::NSView>(platform::ui::Rect{0, 0, 200, 200});
  auto fontless = w::NSButton::button("aaaa");
  fontless->font.reset();
  fontless->setFrame({0, 0, 100, 32});
  root->addSubview(fontless);
  EXPECT_EQ(only(AppKitRenderer::tree(*root)).textMetrics, std::nullopt);
}

TEST(AppKitRenderer, ControllersLoadTheirViewByReadingIt) {
  struct Controller : w::NSViewController {
    void loadView() override { setView(make<w::NSView>(platform::ui::Rect{0, 0, 30, 30})); }
  } controller;
  SemanticNode tree = AppKitRenderer::tree(controller, ViewportSize{50, 60});
  EXPECT_TRUE(controller.isViewLoaded());
  EXPECT_EQ(tree.frame, (Rect{0, 0, 50, 60}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::appkit
