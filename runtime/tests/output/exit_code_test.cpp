#include "runtime/output/exit_code.hpp"

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(ExitCodeTest, OnlyZeroOneAndTwoAreExitCodes) {
  EXPECT_EQ(exitCodeFromRawValue(0), ExitCode::pass);
  EXPECT_EQ(exitCodeFromRawValue(1), ExitCode::quorbelFailed);
  EXPECT_EQ(exitCodeFromRawValue(2), ExitCode::couldNotVerify);
  EXPECT_FALSE(exitCodeFromRawValue(3));
  EXPECT_FALSE(exitCodeFromRawValue(-1));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
