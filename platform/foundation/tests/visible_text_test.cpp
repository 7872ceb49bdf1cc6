#include "platform/foundation/visible_text.hpp"

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(VisibleText, WritesEveryControlCharacterAsAnEscape) {
  struct Case {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"", ""},
      {"plain text / with 'quotes' and \\ backslash", "plain text / with 'quotes' and \\ backslash"},
      {"\x1b[2J\x1b]0;owned\x07", "\\u001b[2J\\u001b]0;owned\\u0007"},
      {"line\nbreak\r\ttab", "line\\u000abreak\\u000d\\u0009tab"},
      {std::string_view("nul\0end", 7), "nul\\u0000end"},
      {"\x1f\x20\x7e\x7f", "\\u001f ~\\u007f"},
      // C1 controls: U+0080, U+009B (the one-byte CSI) and U+009F; U+00A0 is not one.
      {"\xc2\x80|\xc2\x9b|\xc2\x9f|\xc2\xa0", "\\u0080|\\u009b|\\u009f|\xc2\xa0"},
      // Other characters keep their bytes, two-byte ones led by C2 included.
      {"\xc2\xa9 caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x91\x8d", "\xc2\xa9 caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x91\x8d"},
      // A stray byte is ill-formed: it becomes U+FFFD and cannot act as a control.
      {"a\x9b"
       "b\xc2",
       "a\xef\xbf\xbd"
       "b\xef\xbf\xbd"},
  };
  for (const Case& c : cases) EXPECT_EQ(visibleText(c.text), c.shown) << c.text;
}

TEST(VisibleText, EveryControlCodePointGetsItsOwnFourDigitEscape) {
  for (unsigned codePoint = 0; codePoint < 0xA0; ++codePoint) {
    bool control = codePoint < 0x20 || codePoint >= 0x7F;
    std::string text;
    if (codePoint < 0x80) {
      text += static_cast<char>(codePoint);
    } else {
      text += '\xc2';
      text += static_cast<char>(codePoint);
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", codePoint);
    EXPECT_EQ(visibleText(text), control ? std::string(escape) : text) << codePoint;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
