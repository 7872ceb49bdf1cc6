#include "web/session/key_event.hpp"

#include <gtest/gtest.h>

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

struct KeyCase {
  std::string key;
  std::vector<std::string> modifiers;
  CDPValue::Object keyDown;
};

TEST(KeyDownParameters, FollowTheKeyAndModifierTables) {
  using A = CDPValue::Array;
  const std::vector<KeyCase> cases = {
      {"Enter",
       {},
       {{"type", "keyDown"}, {"key", "Enter"}, {"modifiers", 0}, {"windowsVirtualKeyCode", 13}, {"text", "\r"}}},
      {"Enter",
       {"meta"},
       {{"type", "keyDown"}, {"key", "Enter"}, {"modifiers", 4}, {"windowsVirtualKeyCode", 13}, {"text", "\r"}}},
      {"Space",
       {},
       {{"type", "keyDown"}, {"key", " "}, {"modifiers", 0}, {"windowsVirtualKeyCode", 32}, {"text", " "}}},
      {"Tab", {}, {{"type", "keyDown"}, {"key", "Tab"}, {"modifiers", 0}, {"windowsVirtualKeyCode", 9}}},
      {"a",
       {"meta"},
       {{"type", "keyDown"},
        {"key", "a"},
        {"modifiers", 4},
        {"windowsVirtualKeyCode", 65},
        {"commands", A{"selectAll"}}}},
      {"A",
       {"CONTROL", "control"},
       {{"type", "keyDown"},
        {"key", "A"},
        {"modifiers", 2},
        {"windowsVirtualKeyCode", 65},
        {"commands", A{"selectAll"}}}},
      {"b",
       {"Shift"},
       {{"type", "keyDown"}, {"key", "b"}, {"modifiers", 8}, {"windowsVirtualKeyCode", 66}, {"text", "b"}}},
      {"A",
       {"shift"},
       {{"type", "keyDown"}, {"key", "A"}, {"modifiers", 8}, {"windowsVirtualKeyCode", 65}, {"text", "A"}}},
      {"1", {"alt"}, {{"type", "keyDown"}, {"key", "1"}, {"modifiers", 1}, {"windowsVirtualKeyCode", 49}}},
      // Punctuation keeps to its own key codes: "." must not read as Delete (46).
      {".", {}, {{"type", "keyDown"}, {"key", "."}, {"modifiers", 0}, {"windowsVirtualKeyCode", 190}, {"text", "."}}},
      {"'", {}, {{"type", "keyDown"}, {"key", "'"}, {"modifiers", 0}, {"windowsVirtualKeyCode", 222}, {"text", "'"}}},
      {"\\",
       {},
       {{"type", "keyDown"}, {"key", "\\"}, {"modifiers", 0}, {"windowsVirtualKeyCode", 220}, {"text", "\\"}}},
      {"!", {}, {{"type", "keyDown"}, {"key", "!"}, {"modifiers", 0}, {"windowsVirtualKeyCode", 0}, {"text", "!"}}},
      {"(", {}, {{"type", "keyDown"}, {"key", "("}, {"modifiers", 0}, {"windowsVirtualKeyCode", 0}, {"text", "("}}},
  };
  for (const KeyCase& c : cases) {
    const CDPValue::Object down = keyDownParameters(c.key, c.modifiers);
    EXPECT_EQ(down, c.keyDown) << c.key;
    CDPValue::Object up = c.keyDown;
    up["type"] = "keyUp";
    up.erase("text");
    up.erase("commands");
    EXPECT_EQ(keyUpParameters(down), up) << c.key;
  }
}

TEST(KeyDownParameters, RefuseUnknownModifiersBeforeUnsupportedKeys) {
  const std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> cases = {
      {"space", {}, "unsupported key name"},
      {"", {}, "unsupported key name"},
      {"ab", {}, "unsupported key name"},
      {"\u00e9", {}, "unsupported key name"},
      {"enter", {}, "unsupported key name"},
      {"ab", {"hyper"}, "unknown key modifier"},
      {"a", {"shift", "fn"}, "unknown key modifier"},
  };
  for (const auto& [key, modifiers, text] : cases) {
    try {
      keyDownParameters(key, modifiers);
      ADD_FAILURE() << key << " passed";
    } catch (const WebBrowserError& error) {
      EXPECT_EQ(error.what(), "web operation unavailable: " + text) << key;
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
