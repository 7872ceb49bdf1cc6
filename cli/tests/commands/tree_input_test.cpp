#include "cli/commands/tree_input.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::cli {
namespace {

const std::string kClean = QUORBELUI_SOURCE_DIR "/cli/tests/fixtures/clean.json";

TEST(TreeInputTest, AFileIsBoundedLikeStandardInput) {
  std::string whole = readTreeInput(kClean);
  EXPECT_EQ(readTreeInput(kClean, whole.size()), whole);
  EXPECT_THROW(
      {
        try {
          readTreeInput(kClean, whole.size() - 1);
        } catch (const foundation::FileError& error) {
          EXPECT_THAT(error.what(), ::testing::HasSubstr("larger than the limit of"));
          throw;
        }
      },
      foundation::FileError);
}

}  // namespace
}  // namespace quorbelui::cli
