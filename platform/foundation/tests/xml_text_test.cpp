#include <gtest/gtest.h>

#include "platform/foundation/xml_text.hpp"

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr const char* kReplacement = "\xEF\xBF\xBD";
// DEL, a C1 control, a letter outside ASCII and an emoji.
constexpr const char* kAllowed = "\x7f\xC2\x85\xC3\xA9\xF0\x9F\x98\x80";

TEST(XmlText, EscapesMarkupAndAppliesThePolicyToInvalidCharacters) {
  struct Case {
    std::string text;
    std::string replaced;
    std::string dropped;
  };
  const std::string r = kReplacement;
  const Case cases[] = {
      {"plain text, 1.5", "plain text, 1.5", "plain text, 1.5"},
      {"", "", ""},
      {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
      {"&amp;", "&amp;amp;", "&amp;amp;"},
      // Tab and line feed stay under both; a carriage return only when replacing.
      {"a\tb\nc", "a\tb\nc", "a\tb\nc"},
      {"a\r\nb", "a\r\nb", "a\nb"},
      // C0 controls, NUL included.
      {std::string("x\0y", 3), "x" + r + "y", "xy"},
      {"\x01\x0b\x1f", r + r + r, ""},
      {kAllowed, kAllowed, kAllowed},
      // U+FFFE and U+FFFF are not characters; U+FFFD itself is.
      {"a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF",
       "a" + r + "b" + r, "ab"},
      {kReplacement, r, r},
      // Ill-formed UTF-8 becomes U+FFFD under both.
      {"a\xff"
       "b",
       "a" + r + "b", "a" + r + "b"},
      {"<\xff>", "&lt;" + r + "&gt;", "&lt;" + r + "&gt;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xmlEscaped(c.text, XmlInvalidCharacters::replace), c.replaced) << c.text;
    EXPECT_EQ(xmlEscaped(c.text, XmlInvalidCharacters::drop), c.dropped) << c.text;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
