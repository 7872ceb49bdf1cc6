#include "platform/foundation/unicode.hpp"

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(Unicode, NormalisesCountsAndRepairs) {
  EXPECT_EQ(toNFC("e\xCC\x81"), "\xC3\xA9");
  EXPECT_EQ(toNFC("plain"), "plain");
  EXPECT_EQ(graphemeCount("e\xCC\x81x"), 2u);
  EXPECT_EQ(graphemeCount("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), 1u);  // thumbs up with skin tone
  EXPECT_EQ(graphemeCount(""), 0u);
  EXPECT_TRUE(isValidUtf8("caf\xC3\xA9"));
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    EXPECT_FALSE(isValidUtf8(bad));
    EXPECT_TRUE(isValidUtf8(repairUtf8(bad)));
  }
  EXPECT_EQ(toLowerCase("AXPopover"), "axpopover");
  EXPECT_EQ(toLowerCase("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(isLetterOrDigit(U'\u00E9'));
  EXPECT_FALSE(isLetterOrDigit(U'-'));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(Unicode, TrimsWhiteSpaceAndLineBreaksAtBothEndsOnly) {
  EXPECT_EQ(trimWhitespace(" \t\n a b \r\n\u00a0"), "a b");
  EXPECT_EQ(trimWhitespace("\u2028 \n"), "");
  EXPECT_EQ(trimWhitespace("\xc3\xa9"), "\xc3\xa9");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
