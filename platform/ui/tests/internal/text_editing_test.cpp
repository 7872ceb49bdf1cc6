#include "platform/ui/internal/text_editing.hpp"

#include <gtest/gtest.h>

namespace ui = quorbelui::platform::ui;

TEST(TextEditing, EditsAtTheEndByUserPerceivedCharacters) {
  EXPECT_EQ(ui::insertingText("ab", "c", false), "abc");
  EXPECT_EQ(ui::insertingText("ab", "c", true), "c");
  struct Row {
    const char* text;
    const char* afterBackspace;
  };
  const Row rows[] = {
      {"", ""},
      {"abc", "ab"},
      {"caf\x65\xCC\x81", "caf"},                    // e and a combining accent
      {"hi\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD", "hi"},  // an emoji with a skin tone
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", ""},  // a joined family is one character
  };
  for (const Row& row : rows) EXPECT_EQ(ui::deletingBackward(row.text, false), row.afterBackspace) << row.text;
  EXPECT_EQ(ui::deletingBackward("abc", true), "");
}

TEST(TextEditing, TypedControlCharactersAreDroppedAndSecureTextIsBulleted) {
  EXPECT_EQ(ui::typeableText("a\tb\r\n\x1b\x7f"
                             "c"),
            "abc");
  EXPECT_EQ(ui::typeableText("\xE2\x80\x8D\xC3\xA9"), "\xE2\x80\x8D\xC3\xA9");  // joiners and letters stay
  EXPECT_EQ(ui::bullets("ab\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD"), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  EXPECT_EQ(ui::bullets(""), "");
}
