#include "web/rules/key_shortcuts.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(KeyShortcuts, ALabelNamesAModifierJoinedToAKey) {
  struct Case {
    std::string_view label;
    bool shortcut;
  };
  const Case cases[] = {
      {"Bold (Ctrl+B)", true},
      {"Level 1 heading (Ctrl+\u21E7+1)", true},
      {"Quote (Alt+Shift+Q)", true},
      {"Save (control - s)", true},
      {"Undo (\u2318Z)", true},
      {"Find next (Cmd+G)", true},
      {"Close tab (Ctrl+F4)", true},
      {"Send (Ctrl+Enter)", true},
      {"Fett (Strg+B)", true},
      // A key decoded in another encoding by a page that declares none is still a key.
      {"Strikethrough (Alt+\u00e2\u0087\u00a7+5)", true},
      // A modifier joined to a word, a gesture or nothing names no shortcut.
      {"Shift-click to add to the selection", false},
      {"Ctrl+click opens in a new tab", false},
      {"Edit alt-text", false},
      {"Alternate view", false},
      {"Control panel", false},
      {"Command line options", false},
      {"Shift", false},
      {"Bold", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(namesKeyShortcut(c.label), c.shortcut) << c.label;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
