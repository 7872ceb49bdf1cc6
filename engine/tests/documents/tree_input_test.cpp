#include "engine/documents/tree_input.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

const std::string kClean = quorbelui::testing::sourcePath("cli/tests/fixtures/clean.json").string();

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

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
