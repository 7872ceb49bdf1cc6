#include "process-guardian/native/session_sweep.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "process-guardian/native/guardian_launch.h"
#include "process-guardian/tests/process_census.hpp"

namespace quorbelui::guardian {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::awaitChild;
using testing::Pipe;
using testing::readLine;

class SessionSweepTest : public testing::ProcessTest {};

TEST_F(SessionSweepTest, SweepRefusesBadArguments) {
  EXPECT_EQ(qbl_session_sweep(0, 0, 0), EINVAL);
  EXPECT_EQ(qbl_session_sweep(-5, 0, 0), EINVAL);
  EXPECT_EQ(qbl_session_sweep(::getpid(), 60001, 0), EINVAL);
  EXPECT_EQ(qbl_session_sweep(::getpid(), 0, 60001), EINVAL);
}

TEST_F(SessionSweepTest, SweepOfAnEmptySessionSucceeds) {
  // A pid that no process has, hence a session without members.
  auto child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_TRUE(awaitChild(child, 5));
  EXPECT_EQ(qbl_session_sweep(child, 1000, 1000), 0);
}

// The sweep starts with SIGTERM while there is a grace, and SIGKILLs what
// outlives it.
TEST_F(SessionSweepTest, SweepSignalsFollowTheGrace) {
  struct Case {
    const char* script;
    uint32_t graceMs;
    int signal;
  } cases[] = {
      {"echo ready; exec sleep 300", 0, SIGKILL},
      {"echo ready; exec sleep 300", 1000, SIGTERM},
      {"trap '' TERM; echo ready; exec sleep 300", 1000, SIGKILL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " grace " + std::to_string(c.graceMs));
    Pipe output;
    char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(c.script), nullptr};
    char* envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    int32_t stdio[3] = {-1, output.write, -1};
    qbl_guardian_result launch{};
    ASSERT_EQ(qbl_guardian_launch(argv[0], argv, envp, "/", stdio, 5000, 0, &launch), 0);
    output.closeWrite();
    ASSERT_EQ(launch.error, 0);
    ASSERT_EQ(readLine(output.read, 5), "ready\n");

    EXPECT_EQ(qbl_session_sweep(launch.child_pid, c.graceMs, 2000), 0);
    auto status = awaitChild(launch.child_pid, 2);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), c.signal);
    ::close(launch.lifeline_fd);
    EXPECT_TRUE(awaitChild(launch.guardian_pid, 5));
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::guardian
