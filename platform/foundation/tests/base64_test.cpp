#include "platform/foundation/base64.hpp"

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {

TEST(Base64, DecodesPaddedGroups) {
  EXPECT_EQ(decodeBase64Strict(""), std::string());
  EXPECT_EQ(decodeBase64Strict("Zg=="), "f");
  EXPECT_EQ(decodeBase64Strict("Zm8="), "fo");
  EXPECT_EQ(decodeBase64Strict("Zm9v"), "foo");
  EXPECT_EQ(decodeBase64Strict("AP8+/w=="), std::string("\x00\xff\x3e\xff", 4));
}

TEST(Base64, RefusesAnythingItWouldHaveToIgnore) {
  for (const char* text : {"Zg", "Zg=", "Zm9v\n", " Zm9v", "Zm 9", "Z===", "Zg==Zg==", "=Zg=", "-_8A", "Zm9v===="})
    EXPECT_EQ(decodeBase64Strict(text), std::nullopt) << text;
}

}  // namespace
}  // namespace quorbelui::foundation
