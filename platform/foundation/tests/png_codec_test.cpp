#include "platform/foundation/png_codec.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/png_error.hpp"

namespace quorbelui::foundation {
namespace {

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

}  // namespace
}  // namespace quorbelui::foundation
