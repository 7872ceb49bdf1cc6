#include <gtest/gtest.h>

#include "platform/widgets/widgets.hpp"
#include "platform/widgets/window/widget_content.hpp"

namespace quorbelui::platform::widgets {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ui::AccessibilityElement;
using ui::AccessibilityResult;

class CardView : public NSView {
 public:
  using NSView::NSView;
};

struct Screen {
  std::shared_ptr<NSView> root = make<NSView>(Rect{0, 0, 300, 200});
  std::shared_ptr<NSButton> save = NSButton::button("Save");
  std::shared_ptr<NSButton> check = NSButton::checkbox("Remember");
  std::shared_ptr<NSTextField> name = NSTextField::textField("Ada");
  std::shared_ptr<NSSlider> slider = NSSlider::slider(5, 0, 10);
  std::shared_ptr<NSView> hidden = make<NSView>(Rect{0, 0, 10, 10});
  WidgetContent content{root};

  Screen() {
    save->setFrame({10, 150, 80, 32});  // bottom-up: its top edge is 18 below the root's
    check->setFrame({10, 110, 120, 18});
    name->setFrame({10, 70, 200, 22});
    slider->setFrame({10, 30, 200, 21});
    hidden->setHidden(true);
    hidden->addSubview(NSButton::button("Ghost"));
    for (auto view : std::vector<std::shared_ptr<NSView>>{save, check, name, slider, hidden}) root->addSubview(view);
    content.update();
  }
  const AccessibilityElement& child(const AccessibilityElement& tree, std::size_t i) { return tree.children.at(i); }
};

TEST(WidgetContent, RolesByClassWithSubclasses) {
  struct Case {
    std::shared_ptr<NSView> view;
    const char* role;
  };
  auto outline = make<NSOutlineView>();
  const Case cases[] = {
      {NSButton::button("b"), "AXButton"},
      {NSButton::checkbox("c"), "AXCheckBox"},
      {NSButton::radioButton("r"), "AXRadioButton"},
      {make<NSPopUpButton>(std::vector<std::string>{"One"}), "AXPopUpButton"},
      {make<NSSwitch>(), "AXCheckBox"},
      {NSTextField::label("l"), "AXStaticText"},
      {NSTextField::textField("f"), "AXTextField"},
      {make<NSSearchField>(), "AXTextField"},
      {make<NSTextView>(), "AXTextArea"},
      {make<NSSlider>(), "AXSlider"},
      {make<NSStepper>(), "AXIncrementor"},
      {make<NSImageView>(), "AXImage"},
      {make<NSTableView>(), "AXTable"},
      {outline, "AXOutline"},
      {make<NSCollectionView>(), "AXList"},
      {make<NSTableRowView>(), "AXRow"},
      {make<NSTabView>(), "AXTabGroup"},
      {make<NSScrollView>(), "AXScrollArea"},
      {make<NSSplitView>(), "AXSplitGroup"},
      {make<NSStackView>(), "AXGroup"},
      {make<CardView>(), "AXGroup"},
  };
  for (const Case& c : cases) {
    WidgetContent content(c.view);
    EXPECT_EQ(content.accessibilityTree().role, c.role) << c.view->className();
  }
}

TEST(WidgetContent, ElementsInContentPointsWithoutHiddenViews) {
  Screen s;
  AccessibilityElement tree = s.content.accessibilityTree();
  ASSERT_EQ(tree.children.size(), 4u);
  const AccessibilityElement& save = tree.children[0];
  EXPECT_EQ(save.title, "Save");
  EXPECT_EQ(save.frame, (Rect{10, 18, 80, 32}));
  EXPECT_EQ(save.actions, std::vector<std::string>{"AXPress"});
  EXPECT_EQ(tree.children[1].value, ui::AccessibilityValue(0.0));
  EXPECT_EQ(tree.children[2].value, ui::AccessibilityValue(std::string("Ada")));
  EXPECT_EQ(tree.children[3].minValue, 0);
  EXPECT_EQ(tree.children[3].maxValue, 10);
}

TEST(WidgetContent, ActionsAndWritesArePerformed) {
  Screen s;
  AccessibilityElement tree = s.content.accessibilityTree();
  std::vector<ui::AccessibilityNotification> told;
  s.content.setNotificationHandler([&](const ui::AccessibilityNotification& n) { told.push_back(n); });

  EXPECT_EQ(s.content.perform(tree.children[1].id, "AXPress"), AccessibilityResult::done);
  EXPECT_EQ(s.check->state(), NSControlStateValue::on);
  EXPECT_EQ(s.content.perform(tree.children[3].id, "AXIncrement"), AccessibilityResult::done);
  EXPECT_EQ(s.slider->doubleValue(), 6);
  EXPECT_EQ(s.content.setValue(tree.children[2].id, std::string("Grace")), AccessibilityResult::done);
  EXPECT_EQ(s.name->stringValue(), "Grace");
  EXPECT_TRUE(s.content.hasPendingUpdates());
  s.content.update();
  EXPECT_EQ(told.size(), 3u);
  EXPECT_EQ(s.content.accessibilityTree().children[1].value, ui::AccessibilityValue(1.0));

  EXPECT_EQ(s.content.perform(tree.children[2].id, "AXPress"), AccessibilityResult::unsupported);
  EXPECT_EQ(s.content.setValue(tree.children[0].id, 1.0), AccessibilityResult::notSettable);
  s.save->setEnabled(false);
  EXPECT_EQ(s.content.perform(tree.children[0].id, "AXPress"), AccessibilityResult::disabled);
  EXPECT_EQ(s.content.perform(9999, "AXPress"), AccessibilityResult::invalidElement);
}

TEST(WidgetContent, ClicksAreHitTestedAndKeysTypeIntoTheFocusedField) {
  Screen s;
  auto click = [&](ui::Point p) {
    s.content.handle(ui::MouseEvent{ui::MouseEvent::Kind::leftDown, p});
    return s.content.handle(ui::MouseEvent{ui::MouseEvent::Kind::leftUp, p});
  };
  // The checkbox spans y 72..90 from the top.
  EXPECT_TRUE(click({20, 80}));
  EXPECT_EQ(s.check->state(), NSControlStateValue::on);
  EXPECT_EQ(s.content.elementAt({20, 80}), s.content.accessibilityTree().children[1].id);
  EXPECT_FALSE(click({290, 5}));

  click({20, 120});  // the field spans y 108..130
  EXPECT_EQ(s.content.focusedElement(), s.content.accessibilityTree().children[2].id);
  EXPECT_TRUE(s.content.handle(ui::KeyEvent{0, 0, std::string("!")}));
  EXPECT_EQ(s.name->stringValue(), "Ada!");
}

TEST(WidgetContent, AHostingViewRootIsTheToolkitsProjection) {
  auto hosting = make<NSHostingView>(ui::Text("Hello"), Rect{0, 0, 100, 40});
  WidgetContent content(hosting);
  content.update();
  AccessibilityElement tree = content.accessibilityTree();
  EXPECT_EQ(tree.role, "AXGroup");
  EXPECT_EQ(tree.subrole, "AXHostingView");
  ASSERT_EQ(tree.children.size(), 1u);
  EXPECT_EQ(tree.children[0].role, "AXStaticText");
}

TEST(WidgetContent, AWindowOrderedFrontIsAShellWindow) {
  NSWindow window({0, 0, 320, 240}, NSWindowStyleMask::titled);
  window.title = "Widgets";
  auto root = make<NSView>();
  root->addSubview(NSButton::button("Save"));
  window.setContentView(root);
  EXPECT_EQ(root->frame(), (Rect{0, 0, 320, 240}));
  EXPECT_EQ(root->window(), &window);
  window.makeKeyAndOrderFront();
  ASSERT_NE(window.shellWindow(), nullptr);
  EXPECT_EQ(window.shellWindow()->options().title, "Widgets");
  EXPECT_EQ(window.shellWindow()->content().accessibilityTree().children.at(0).title, "Save");
}

TEST(WidgetContent, MainMenuSubmenusBecomeTheShellsMenus) {
  NSMenu main;
  auto file = std::make_shared<NSMenu>("File");
  int opened = 0;
  file->addItem("New", "n");
  file->addItem(NSMenuItem::separatorItem());
  file->addItem("Open", "o", [&] { ++opened; }).isEnabled = false;
  main.addItem("File").submenu = file;
  main.addItem("Loose");
  std::vector<accessibility::Menu> menus = shellMenus(main);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].title, "File");
  ASSERT_EQ(menus[0].items.size(), 2u);
  EXPECT_EQ(menus[0].items[1].title, "Open");
  EXPECT_FALSE(menus[0].items[1].enabled);
  menus[0].items[1].action();
  EXPECT_EQ(opened, 1);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::widgets
