#include "process-guardian/process/process_liveness.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include "process-guardian/tests/process_census.hpp"

namespace quorbelui::guardian {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(ProcessLivenessTest, AnswersWhetherAProcessExists) {
  EXPECT_TRUE(ProcessLiveness::isAlive(::getpid()));
  EXPECT_TRUE(ProcessLiveness::isAlive(1));
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_TRUE(testing::awaitChild(gone, 5));
  EXPECT_FALSE(ProcessLiveness::isAlive(gone));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::guardian
