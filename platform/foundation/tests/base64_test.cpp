#include "platform/foundation/base64.hpp"

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(Base64, DecodesPaddedGroups) {
  EXPECT_EQ(decodeBase64Strict(""), std::string());
  EXPECT_EQ(decodeBase64Strict("Zg=="), "f");
  EXPECT_EQ(decodeBase64Strict("Zm8="), "fo");
  EXPECT_EQ(decodeBase64Strict("Zm9v"), "foo");
  EXPECT_EQ(decodeBase64Strict("AP8+/w=="), std::string("\x00\xff\x3e\xff", 4));
}

TEST(Base64, EncodesWhatItDecodes) {
  EXPECT_EQ(encodeBase64("f"), "Zg==");
  EXPECT_EQ(encodeBase64("fo"), "Zm8=");
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  for (std::size_t length : {0u, 1u, 2u, 3u, 255u, 256u})
    EXPECT_EQ(decodeBase64Strict(encodeBase64(bytes.substr(0, length))), bytes.substr(0, length)) << length;
}

TEST(Base64, EncodesPiecesAsTheWholeText) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i * 7);
  // Every split into three pieces at lengths that leave one, two or no bytes over.
  for (std::size_t first : {0u, 1u, 2u, 4u, 5u})
    for (std::size_t second : {0u, 1u, 2u, 3u, 7u}) {
      std::string out;
      Base64Encoder encoder(out);
      encoder.append(std::string_view(bytes).substr(0, first));
      encoder.append(std::string_view(bytes).substr(first, second));
      encoder.append(std::string_view(bytes).substr(first + second));
      encoder.finish();
      EXPECT_EQ(out, encodeBase64(bytes)) << first << " " << second;
    }
}

TEST(Base64, RefusesAnythingItWouldHaveToIgnore) {
  for (const char* text : {"Zg", "Zg=", "Zm9v\n", " Zm9v", "Zm 9", "Z===", "Zg==Zg==", "=Zg=", "-_8A", "Zm9v===="})
    EXPECT_EQ(decodeBase64Strict(text), std::nullopt) << text;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
