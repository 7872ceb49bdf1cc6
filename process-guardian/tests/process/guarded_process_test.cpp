#include "process-guardian/process/guarded_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "process-guardian/tests/failure_of.hpp"
#include "process-guardian/tests/process_census.hpp"
#include "process-guardian/tests/shell_request.hpp"

namespace quorbelui::guardian {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureOf;
using testing::isLive;
using testing::liveSessionMembers;
using testing::Pipe;
using testing::readFrom;
using testing::readLine;
using testing::shellRequest;
using testing::waitUntil;

class GuardedProcessTest : public testing::ProcessTest {};

// A guarded `sleep` once `setup` has run in its shell; null when it never got there.
std::unique_ptr<GuardedProcess> spawnReady(const std::string& setup) {
  Pipe output;
  auto process = GuardedProcess::spawn(shellRequest(setup + "; echo ready; exec sleep 300", output.write));
  output.closeWrite();
  return readLine(output.read, 5) == "ready\n" ? std::move(process) : nullptr;
}

// The guardian's pid: the only other child of this program in a group of its own.
pid_t guardianOf(const GuardedProcess& process) {
  for (const auto& entry : testing::processTable())
    if (entry.parent == ::getpid() && entry.pid != process.processIdentifier() && entry.group == entry.pid &&
        testing::isLive(entry))
      return entry.pid;
  return 0;
}

TEST_F(GuardedProcessTest, TargetThatEndsByItselfHasWhatItLeftSwept) {
  Pipe output;
  auto process = GuardedProcess::spawn(shellRequest("sleep 300 & echo $!; exit 4", output.write));
  output.closeWrite();
  auto straggler = readLine(output.read, 5);
  ASSERT_TRUE(straggler);

  ASSERT_TRUE(process->waitForExitEvent(5));
  EXPECT_EQ(process->status(), 4);
  // The closed lifeline sends the guardian sweeping while this program lives on.
  EXPECT_TRUE(waitUntil([&] { return !isLive(std::stoi(*straggler)); }, 3));
  EXPECT_EQ(process->stop(1), 4);
  EXPECT_EQ(process->stop(1), 4);
  EXPECT_EQ(process->status(), 4);
}

TEST_F(GuardedProcessTest, TargetIgnoringSigtermIsKilled) {
  struct Row {
    const char* name;
    std::function<int(GuardedProcess&)> end;
  } rows[] = {{"stop after a grace", [](GuardedProcess& process) { return process.stop(2); }},
              {"finish at once", [](GuardedProcess& process) { return process.finish(0); }}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto process = spawnReady("trap '' TERM");
    ASSERT_TRUE(process);
    const pid_t target = process->processIdentifier();
    EXPECT_EQ(row.end(*process), 137);
    EXPECT_TRUE(liveSessionMembers(target).empty());
    // The recorded code answers from now on; nothing is signalled again.
    process->requestTermination();
    EXPECT_EQ(process->stop(2), 137);
    EXPECT_EQ(process->status(), 137);
  }
}

TEST_F(GuardedProcessTest, RequestTerminationSendsSigterm) {
  auto process = spawnReady(":");
  ASSERT_TRUE(process);
  process->requestTermination();
  ASSERT_TRUE(process->waitForExitEvent(5));
  EXPECT_EQ(process->status(), 143);
  EXPECT_EQ(process->stop(0), 143);
}

TEST_F(GuardedProcessTest, BadGraceIsRefusedAndTheTargetRuns) {
  auto process = GuardedProcess::spawn(shellRequest("exec sleep 300"));
  for (double grace : {-1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(grace);
    EXPECT_EQ(failureOf([&] { process->stop(grace); }), OwnedCommandFailure::invalidLaunch());
    EXPECT_EQ(process->status(), std::nullopt);
  }
}

TEST_F(GuardedProcessTest, KilledGuardianMakesTheTargetUnavailable) {
  auto process = GuardedProcess::spawn(shellRequest("exec sleep 300"));
  const pid_t guardian = guardianOf(*process);
  ASSERT_GT(guardian, 0);
  ASSERT_EQ(::kill(guardian, SIGKILL), 0);
  ASSERT_TRUE(waitUntil([&] { return !isLive(guardian); }, 5));

  EXPECT_EQ(failureOf([&] { process->status(); }), OwnedCommandFailure::guardianUnavailable());
  EXPECT_EQ(failureOf([&] { process->status(); }), OwnedCommandFailure::guardianUnavailable());
  // Stopped like any target: SIGTERM, then SIGKILL with the sweep.
  const int code = process->stop(0);
  EXPECT_TRUE(code == 143 || code == 137) << code;
  EXPECT_EQ(process->status(), code);
}

// The target's exit sends the guardian away too; a status call that finds the
// guardian gone just after the target ended must still answer the target's code.
// The window lies between two looks, so this polls many short-lived targets.
TEST_F(GuardedProcessTest, AGuardianEndingAfterItsTargetIsNoFailure) {
  for (int run = 0; run < 100; ++run) {
    auto process = GuardedProcess::spawn(shellRequest("exit 3"));
    std::optional<std::int32_t> code;
    while (!code) code = process->status();
    ASSERT_EQ(*code, 3) << "run " << run;
  }
}

TEST_F(GuardedProcessTest, FinishKillsAtOnceAndRecordsTheCode) {
  Pipe output;
  auto process = GuardedProcess::spawn(shellRequest("trap '' TERM; echo ready; exec sleep 300", output.write));
  output.closeWrite();
  ASSERT_EQ(readLine(output.read, 5), "ready\n");
  const pid_t target = process->processIdentifier();
  EXPECT_EQ(process->finish(0), 137);
  EXPECT_TRUE(liveSessionMembers(target).empty());
  process->requestTermination();
  EXPECT_EQ(process->stop(0), 137);
}

TEST_F(GuardedProcessTest, ReapedBehindItsBackTheTargetFailsWithEchild) {
  // Running until killed here, so that no observation records its exit first.
  auto process = GuardedProcess::spawn(shellRequest("exec sleep 300"));
  ASSERT_EQ(::kill(process->processIdentifier(), SIGKILL), 0);
  int status;
  ASSERT_EQ(::waitpid(process->processIdentifier(), &status, 0), process->processIdentifier());
  EXPECT_EQ(failureOf([&] { process->status(); }), OwnedCommandFailure::system(ECHILD));
  EXPECT_EQ(failureOf([&] { process->stop(0); }), OwnedCommandFailure::system(ECHILD));
}

TEST_F(GuardedProcessTest, StandardOutputPipeReachesEndOfFile) {
  Pipe output;
  auto process = GuardedProcess::spawn(shellRequest("echo one; echo two >&2", output.write));
  output.closeWrite();
  EXPECT_EQ(readFrom(output.read, 5), "one\n");
  EXPECT_EQ(process->stop(5), 0);
}

TEST_F(GuardedProcessTest, EndOfLifeLeavesNothingBehind) {
  Pipe output;
  pid_t target;
  {
    auto process = GuardedProcess::spawn(shellRequest("sleep 300 & echo ready; wait", output.write));
    output.closeWrite();
    ASSERT_EQ(readLine(output.read, 5), "ready\n");
    target = process->processIdentifier();
  }
  EXPECT_TRUE(liveSessionMembers(target).empty());
  EXPECT_TRUE(testing::liveDescendants().empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::guardian
