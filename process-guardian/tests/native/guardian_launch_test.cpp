#include "testing/build_paths.hpp"
#include "process-guardian/native/guardian_launch.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process-guardian/native/session_sweep.h"
#include "process-guardian/process/owned_command_process.hpp"
#include "process-guardian/tests/process_census.hpp"

namespace quorbelui::guardian {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::awaitChild;
using testing::isLive;
using testing::liveSessionMembers;
using testing::Pipe;
using testing::readLine;
using testing::waitUntil;

class GuardianLaunchTest : public testing::ProcessTest {};

constexpr char kTwoSleeps[] = "sleep 300 & sleep 300";
constexpr char kShell[] = "/bin/sh";

// A shell script launched straight through the C entry point.
struct ShellLaunch {
  std::vector<std::string> strings;
  std::vector<char*> argv;
  char* envp[2] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
  qbl_guardian_result result{};
  int32_t returned = -1;

  ShellLaunch(const std::string& script, std::array<int32_t, 3> stdio = {-1, -1, -1}, uint32_t graceMs = 1000)
      : strings{kShell, "-c", script} {
    for (auto& text : strings) argv.push_back(text.data());
    argv.push_back(nullptr);
    returned = qbl_guardian_launch(kShell, argv.data(), envp, "/", stdio.data(), 5000, graceMs, &result);
  }
};

// Counts the session's sleeps until the script has started both.
bool bothSleepsRunning(pid_t session) {
  return waitUntil([&] { return liveSessionMembers(session).size() >= 3; }, 5) ||
         waitUntil([&] { return liveSessionMembers(session).size() >= 2; }, 1);
}

int exitStatus(std::optional<int> status) { return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1; }

TEST_F(GuardianLaunchTest, RefusedArgumentsStartNothing) {
  char* argv[] = {const_cast<char*>(kShell), nullptr};
  char* envp[] = {nullptr};
  int32_t closedFd;
  {
    Pipe pipe;
    closedFd = pipe.read;
  }
  struct Case {
    const char* name;
    const char* path;
    std::array<int32_t, 3> stdio;
    uint32_t timeoutMs;
    uint32_t graceMs;
    int32_t expected;
  } cases[] = {
      {"missing path", nullptr, {-1, -1, -1}, 1000, 0, EINVAL},
      {"no deadline", kShell, {-1, -1, -1}, 0, 0, EINVAL},
      {"deadline too long", kShell, {-1, -1, -1}, 10001, 0, EINVAL},
      {"grace too long", kShell, {-1, -1, -1}, 1000, 5001, EINVAL},
      {"descriptor below -1", kShell, {-1, -2, -1}, 1000, 0, EBADF},
      {"closed descriptor", kShell, {-1, -1, closedFd}, 1000, 0, EBADF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qbl_guardian_result result{7, 7, 7, 7, 7};
    EXPECT_EQ(qbl_guardian_launch(c.path, argv, envp, "/", c.stdio.data(), c.timeoutMs, c.graceMs, &result),
              c.expected);
    EXPECT_EQ(result.guardian_pid, -1);
    EXPECT_EQ(result.child_pid, -1);
    EXPECT_EQ(result.lifeline_fd, -1);
    EXPECT_EQ(result.guardian_ready, 0);
    EXPECT_EQ(result.error, 0);
  }
  EXPECT_TRUE(testing::liveDescendants().empty());
}

TEST_F(GuardianLaunchTest, ClosedLifelineSweepsTheSession) {
  ShellLaunch launch(kTwoSleeps);
  ASSERT_EQ(launch.returned, 0);
  ASSERT_EQ(launch.result.error, 0);
  EXPECT_EQ(launch.result.guardian_ready, 1);
  const pid_t target = launch.result.child_pid;
  ASSERT_TRUE(bothSleepsRunning(target));

  ::close(launch.result.lifeline_fd);
  EXPECT_EQ(exitStatus(awaitChild(launch.result.guardian_pid, 8)), QBL_GUARDIAN_SWEPT);
  EXPECT_TRUE(liveSessionMembers(target).empty());
  auto status = awaitChild(target, 2);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
}

TEST_F(GuardianLaunchTest, OwnerKilledSweepsTheSession) {
  Pipe output;
  auto owner = OwnedCommandProcess::spawn({.executable = quorbelui::testing::binaryDir() + "/test-programs/guardian_owner",
                                           .arguments = {kShell, "-c", kTwoSleeps},
                                           .directory = "/",
                                           .environment = {{"PATH", "/usr/bin:/bin"}},
                                           .standardOutput = output.write});
  output.closeWrite();
  auto line = readLine(output.read, 5);
  ASSERT_TRUE(line);
  pid_t guardian = 0, target = 0;
  ASSERT_EQ(std::sscanf(line->c_str(), "%d %d", &guardian, &target), 2);
  ASSERT_TRUE(bothSleepsRunning(target));

  ASSERT_EQ(::kill(owner->processIdentifier(), SIGKILL), 0);
  EXPECT_EQ(owner->stop(0), 137);
  // Orphaned, the guardian now belongs to this test program.
  EXPECT_EQ(exitStatus(awaitChild(guardian, 8)), QBL_GUARDIAN_SWEPT);
  EXPECT_TRUE(liveSessionMembers(target).empty());
}

TEST_F(GuardianLaunchTest, GrandchildIsSweptAndEscapeeSurvives) {
  enum class Sweep { lifelineClosed, fromOwner };
  for (Sweep sweep : {Sweep::lifelineClosed, Sweep::fromOwner}) {
    SCOPED_TRACE(sweep == Sweep::lifelineClosed ? "guardian" : "owner");
    Pipe output;
    ShellLaunch launch("sleep 300 & echo $!; setsid sleep 300 & echo $!; wait", {-1, output.write, -1});
    output.closeWrite();
    ASSERT_EQ(launch.returned, 0);
    ASSERT_EQ(launch.result.error, 0);
    const pid_t target = launch.result.child_pid;
    auto grandchild = readLine(output.read, 5), escapee = readLine(output.read, 5);
    ASSERT_TRUE(grandchild && escapee);
    const pid_t grandchildPid = std::stoi(*grandchild), escapeePid = std::stoi(*escapee);
    ASSERT_TRUE(waitUntil([&] { return testing::readProcess(escapeePid)->session == escapeePid; }, 5));

    if (sweep == Sweep::fromOwner) {
      EXPECT_EQ(qbl_session_sweep(target, 0, 2000), 0);
    }
    ::close(launch.result.lifeline_fd);
    EXPECT_EQ(exitStatus(awaitChild(launch.result.guardian_pid, 8)), QBL_GUARDIAN_SWEPT);
    EXPECT_TRUE(waitUntil([&] { return !isLive(grandchildPid); }, 1));
    EXPECT_TRUE(isLive(escapeePid));
    ::kill(escapeePid, SIGKILL);
    awaitChild(target, 2);
  }
}

TEST_F(GuardianLaunchTest, GuardianHoldsNoPipeOfTheTarget) {
  Pipe output;
  ShellLaunch launch("echo done", {-1, output.write, -1});
  output.closeWrite();
  ASSERT_EQ(launch.result.error, 0);
  EXPECT_EQ(testing::readFrom(output.read, 5), "done\n");
  EXPECT_EQ(exitStatus(awaitChild(launch.result.child_pid, 5)), 0);
  ::close(launch.result.lifeline_fd);
  EXPECT_EQ(exitStatus(awaitChild(launch.result.guardian_pid, 5)), QBL_GUARDIAN_SWEPT);
}

TEST_F(GuardianLaunchTest, FailedSpawnLeavesTheGuardianToTheCaller) {
  char* argv[] = {const_cast<char*>("/nonexistent/program"), nullptr};
  char* envp[] = {nullptr};
  int32_t stdio[3] = {-1, -1, -1};
  qbl_guardian_result result{};
  ASSERT_EQ(qbl_guardian_launch(argv[0], argv, envp, "/", stdio, 5000, 0, &result), 0);
  EXPECT_EQ(result.error, ENOENT);
  EXPECT_EQ(result.child_pid, -1);
  EXPECT_GT(result.guardian_pid, 0);
  ::close(result.lifeline_fd);
  EXPECT_EQ(exitStatus(awaitChild(result.guardian_pid, 5)), QBL_GUARDIAN_SWEPT);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::guardian
