#include "platform/foundation/png_codec.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/png_error.hpp"

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(PngCodec, RefusesSizesThatDisagreeWithTheBytes) {
  const std::string needs = " bytes; an RGBA image needs four bytes a pixel.";
  struct Row {
    int width, height;
    std::size_t bytes;
    std::string text;
  };
  for (const Row& row : {Row{2, 2, 15, "cannot encode a PNG of 2x2 pixels from 15" + needs},
                         Row{0, 1, 0, "cannot encode a PNG of 0x1 pixels from 0" + needs},
                         Row{-1, -1, 4, "cannot encode a PNG of -1x-1 pixels from 4" + needs}}) {
    try {
      encodePng(row.width, row.height, std::vector<std::uint8_t>(row.bytes));
      ADD_FAILURE() << "no error for " << row.text;
    } catch (const PngError& error) {
      EXPECT_EQ(error.errorCase(), PngError::Case::sizeMismatch);
      EXPECT_EQ(error.what(), row.text);
    }
  }
  EXPECT_EQ(encodePng(1, 1, std::vector<std::uint8_t>(4)).substr(1, 3), "PNG");
}

TEST(PngCodec, DecodesWhatItEncodesWithColourPremultipliedByAlpha) {
  // Opaque red, half-transparent white, transparent green.
  const std::vector<std::uint8_t> straight = {255, 0, 0, 255, 255, 255, 255, 128, 0, 255, 0, 0};
  const std::string png = encodePng(3, 1, straight);
  EXPECT_EQ(pngHeaderSize(png), (PngSize{3, 1}));
  const DecodedPng decoded = decodePng(png, 4096);
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.height, 1);
  EXPECT_EQ(decoded.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 128, 128, 128, 128, 0, 0, 0, 0}));
}

TEST(PngCodec, RefusesDamagedOrOversizedBytesWithOneError) {
  const std::string png = encodePng(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 7));
  std::string bigHeader = png;
  bigHeader[16] = '\x7f';  // width 0x7f000008
  std::string flipped = png;
  flipped[png.size() / 2] ^= 0x55;
  struct Row {
    const char* what;
    std::string bytes;
    std::uint32_t maxSide;
  };
  for (const Row& row :
       {Row{"empty", "", 4096}, Row{"not a PNG", "GIF89a and more bytes than a header", 4096},
        Row{"truncated", png.substr(0, png.size() - 20), 4096}, Row{"header only", png.substr(0, 33), 4096},
        Row{"huge width", bigHeader, 4096}, Row{"damaged data", flipped, 4096}, Row{"beyond the limit", png, 7}}) {
    try {
      decodePng(row.bytes, row.maxSide);
      ADD_FAILURE() << "decoded " << row.what;
    } catch (const PngError& error) {
      EXPECT_EQ(error.errorCase(), PngError::Case::decoderFailed) << row.what;
      EXPECT_STREQ(error.what(), "the bytes could not be decoded as a PNG image.");
    }
  }
  EXPECT_FALSE(pngHeaderSize("\x89PNG").has_value());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
