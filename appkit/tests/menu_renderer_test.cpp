#include <gtest/gtest.h>

#include "appkit/render/appkit_renderer.hpp"

namespace quorbelui::appkit {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace w = platform::widgets;
using F = w::NSEventModifierFlags;

w::NSMenu fileMenu() {
  w::NSMenu menu("File");
  menu.addItem("New", "n");
  menu.addItem(w::NSMenuItem::separatorItem());
  menu.addItem("Open", "o");
  return menu;
}

TEST(MenuRenderer, ShortcutTexts) {
  struct Case {
    std::string key;
    std::uint64_t flags;
    std::string text;
  };
  const Case cases[] = {
      {"s", F::shift | F::command, "\u21E7\u2318S"},
      {"S", F::command, "\u21E7\u2318S"},
      {",", F::command, "\u2318,"},
      {"1", F::control | F::option, "\u2303\u23251"},
      {"q", F::command | F::capsLock | F::function | F::numericPad | F::help, "\u2318Q"},
      {"n", 0, "N"},
  };
  for (const Case& c : cases) EXPECT_EQ(AppKitRenderer::shortcutText(c.key, c.flags), c.text) << c.key;
  w::NSMenuItem none("Plain");
  EXPECT_EQ(AppKitRenderer::keyEquivalent(none), std::nullopt);
}

TEST(MenuRenderer, ItemPathsCountSeparatorsAndStructuralPathsDoNot) {
  SemanticNode tree = AppKitRenderer::tree(fileMenu());
  EXPECT_EQ(tree.id, "ak:menu/root");
  EXPECT_EQ(tree.role, Role::Kind::menu);
  EXPECT_EQ(tree.text, "File");
  EXPECT_EQ(tree.isVisible, false);
  EXPECT_EQ(tree.attribute("menu.closed")->boolValue(), true);
  ASSERT_EQ(tree.children.size(), 2u);
  EXPECT_EQ(tree.children[0].id, "ak:menu/root/item[0]");
  EXPECT_EQ(tree.children[1].id, "ak:menu/root/item[2]");
  EXPECT_EQ(tree.children[0].structuralPath, "root/button[0]");
  EXPECT_EQ(tree.children[1].structuralPath, "root/button[1]");
  EXPECT_EQ(tree.children[0].attribute("menu.keyEquivalent")->stringValue(), "\u2318N");
  EXPECT_EQ(tree.children[1].attribute("menu.keyEquivalent")->stringValue(), "\u2318O");
  EXPECT_EQ(tree.children[0].frame, Rect{});
}

TEST(MenuRenderer, StatesSubmenusIdentifiersAndHiddenItems) {
  w::NSMenu menu;
  w::NSMenuItem& on = menu.addItem("On");
  on.state = w::NSControlStateValue::on;
  on.identifier = "on-item";
  menu.addItem("Mixed").state = w::NSControlStateValue::mixed;
  w::NSMenuItem& disabled = menu.addItem("Off");
  disabled.isEnabled = false;
  disabled.isHidden = true;
  w::NSMenuItem& recent = menu.addItem("Recent", "r");
  recent.state = w::NSControlStateValue::on;
  recent.submenu = std::make_shared<w::NSMenu>("Ignored title");
  recent.submenu->addItem("a.txt");
  SemanticNode tree = AppKitRenderer::tree(menu);
  EXPECT_EQ(tree.text, std::nullopt);
  ASSERT_EQ(tree.children.size(), 4u);
  EXPECT_EQ(tree.children[0].id, "on-item");
  EXPECT_EQ(tree.children[0].structuralPath, "root/button[0]");
  EXPECT_EQ(tree.children[0].attribute("menu.state")->stringValue(), "on");
  EXPECT_EQ(tree.children[1].attribute("menu.state")->stringValue(), "mixed");
  EXPECT_EQ(tree.children[2].attribute("menu.state"), nullptr);
  EXPECT_EQ(tree.children[2].attribute("menu.enabled")->boolValue(), false);
  const SemanticNode& submenu = tree.children[3];
  EXPECT_EQ(submenu.role, Role::Kind::menu);
  EXPECT_EQ(submenu.text, "Recent");
  EXPECT_EQ(submenu.structuralPath, "root/menu[3]");
  EXPECT_EQ(submenu.attribute("menu.enabled")->boolValue(), true);
  EXPECT_EQ(submenu.attribute("menu.keyEquivalent"), nullptr);
  EXPECT_EQ(submenu.attribute("menu.state"), nullptr);
  EXPECT_EQ(submenu.children.at(0).id, "ak:menu/root/item[3]/item[0]");

  SemanticNode empty = AppKitRenderer::tree(w::NSMenu());
  EXPECT_EQ(empty.text, std::nullopt);
  EXPECT_TRUE(empty.children.empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::appkit
