#include "process-guardian/process/owned_command_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "process-guardian/tests/failure_of.hpp"
#include "process-guardian/tests/process_census.hpp"
#include "process-guardian/tests/shell_request.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::guardian {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureOf;
using testing::isLive;
using testing::Pipe;
using testing::readFrom;
using testing::readLine;
using testing::shellRequest;
using testing::waitUntil;

class OwnedCommandProcessTest : public testing::ProcessTest {};

TEST_F(OwnedCommandProcessTest, ChildSeesItsArgumentsSortedEnvironmentAndDirectory) {
  quorbelui::testing::TemporaryFolder folder;
  Pipe output;
  auto child = OwnedCommandProcess::spawn(
      {.executable = "/bin/sh",
       .arguments = {"-c", "printf '%s|' \"$@\"; pwd; tr '\\0' ' ' < /proc/$$/environ", "zero", "a b", ""},
       .directory = folder.path(),
       .environment = {{"B", "2"}, {"A", "1 1"}},
       .standardOutput = output.write});
  output.closeWrite();
  EXPECT_EQ(readFrom(output.read, 5), "a b||" + folder.path().string() + "\nA=1 1 B=2 ");
  EXPECT_EQ(child->stop(5), 0);
}

TEST_F(OwnedCommandProcessTest, StatusAnswersTheExitCodeWithoutConsumingIt) {
  struct Row {
    const char* script;
    int code;
  } rows[] = {{"exit 3", 3}, {"kill -KILL $$", 137}, {"kill -TERM $$", 143}, {"exit 0", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    auto child = OwnedCommandProcess::spawn(shellRequest(row.script));
    ASSERT_TRUE(child->waitForExitEvent(5));
    EXPECT_EQ(child->status(), row.code);
    EXPECT_EQ(child->status(), row.code);
    EXPECT_TRUE(isLive(child->processIdentifier()) == false);
    EXPECT_EQ(child->stop(0), row.code);
  }
}

TEST_F(OwnedCommandProcessTest, StopEndsTheWholeGroupOnce) {
  Pipe output;
  auto child = OwnedCommandProcess::spawn(shellRequest("sleep 300 & echo $!; wait", output.write));
  output.closeWrite();
  auto sleeper = readLine(output.read, 5);
  ASSERT_TRUE(sleeper);
  EXPECT_EQ(child->status(), std::nullopt);
  EXPECT_EQ(child->status(), std::nullopt);

  const int code = child->stop(0);
  EXPECT_TRUE(code == 137 || code == 143) << code;
  EXPECT_TRUE(waitUntil([&] { return !isLive(std::stoi(*sleeper)); }, 2));
  EXPECT_EQ(child->stop(0), code);
  EXPECT_EQ(child->status(), code);
}

TEST_F(OwnedCommandProcessTest, StopGivesTheGraceBeforeKilling) {
  Pipe output;
  auto child =
      OwnedCommandProcess::spawn(shellRequest("trap 'exit 7' TERM; echo ready; sleep 300 & wait", output.write));
  output.closeWrite();
  ASSERT_EQ(readLine(output.read, 5), "ready\n");
  EXPECT_EQ(child->stop(5), 7);
}

TEST_F(OwnedCommandProcessTest, WaitForExitEventHonoursItsTimeout) {
  auto running = OwnedCommandProcess::spawn(shellRequest("exec sleep 300"));
  for (double timeout : {-1.0, std::numeric_limits<double>::infinity(), std::nan(""), 0.0, 0.05}) {
    SCOPED_TRACE(timeout);
    EXPECT_FALSE(running->waitForExitEvent(timeout));
  }
  auto quick = OwnedCommandProcess::spawn(shellRequest("sleep 0.1"));
  EXPECT_TRUE(quick->waitForExitEvent(5));
  EXPECT_TRUE(quick->waitForExitEvent(0));
  EXPECT_FALSE(quick->waitForExitEvent(-1));
}

TEST_F(OwnedCommandProcessTest, ReapedBehindItsBackTheChildFailsWithEchild) {
  auto child = OwnedCommandProcess::spawn(shellRequest("exit 0"));
  int status;
  ASSERT_EQ(::waitpid(child->processIdentifier(), &status, 0), child->processIdentifier());

  EXPECT_EQ(failureOf([&] { child->status(); }), OwnedCommandFailure::system(ECHILD));
  EXPECT_EQ(child->status(), std::nullopt);
  EXPECT_EQ(failureOf([&] { child->terminate(); }), OwnedCommandFailure::system(ECHILD));
  EXPECT_EQ(failureOf([&] { child->sweepSession(); }), OwnedCommandFailure::system(ECHILD));
}

TEST_F(OwnedCommandProcessTest, RefusedLaunchesStartNothing) {
  LaunchRequest base = shellRequest("exit 0");
  LaunchRequest nulArgument = base;
  nulArgument.arguments.push_back(std::string("a\0b", 3));
  LaunchRequest nulEnvironment = base;
  nulEnvironment.environment["KEY"] = std::string("v\0", 2);
  LaunchRequest nulDirectory = base;
  nulDirectory.directory = std::string("/tmp\0x", 6);
  LaunchRequest noExecutable = base;
  noExecutable.executable.clear();
  LaunchRequest negativeOutput = base;
  negativeOutput.standardOutput = -2;

  struct Row {
    const char* name;
    LaunchRequest request;
    bool guardedOnly;
  } rows[] = {{"NUL in an argument", nulArgument, false},
              {"NUL in the environment", nulEnvironment, false},
              {"NUL in the directory", nulDirectory, false},
              {"no executable", noExecutable, false},
              {"negative descriptor", negativeOutput, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(failureOf([&] { OwnedCommandProcess::launchThroughGuardian(row.request); }),
              OwnedCommandFailure::invalidLaunch());
    if (!row.guardedOnly) {
      EXPECT_EQ(failureOf([&] { OwnedCommandProcess::spawn(row.request); }), OwnedCommandFailure::invalidLaunch());
    }
    EXPECT_TRUE(testing::liveDescendants().empty());
  }
}

TEST_F(OwnedCommandProcessTest, SpawnFailuresCarryTheSystemError) {
  LaunchRequest missing = shellRequest("exit 0");
  missing.executable = "/nonexistent/program";
  LaunchRequest badDescriptor = shellRequest("exit 0");
  badDescriptor.standardOutput = -2;
  LaunchRequest missingDirectory = shellRequest("exit 0");
  missingDirectory.directory = "/nonexistent/folder";

  EXPECT_EQ(failureOf([&] { OwnedCommandProcess::spawn(missing); }), OwnedCommandFailure::system(ENOENT));
  EXPECT_EQ(failureOf([&] { OwnedCommandProcess::spawn(badDescriptor); }), OwnedCommandFailure::system(EBADF));
  EXPECT_EQ(failureOf([&] { OwnedCommandProcess::spawn(missingDirectory); }), OwnedCommandFailure::system(ENOENT));
  // Through the guardian, the guardian is stopped and reaped too.
  EXPECT_EQ(failureOf([&] { OwnedCommandProcess::launchThroughGuardian(missing); }),
            OwnedCommandFailure::system(ENOENT));
  EXPECT_EQ(failureOf([&] { OwnedCommandProcess::launchThroughGuardian(missingDirectory); }),
            OwnedCommandFailure::system(ENOENT));
  EXPECT_TRUE(testing::liveDescendants().empty());
}

TEST_F(OwnedCommandProcessTest, ALaunchFailureNamesTheProgramAndTheCause) {
  quorbelui::testing::TemporaryFolder folder;
  const std::string plain = (folder / "plain").string();
  std::ofstream(plain) << "not a program\n";
  LaunchRequest missing = shellRequest("exit 0");
  missing.executable = "/nonexistent/program";
  LaunchRequest notExecutable = shellRequest("exit 0");
  notExecutable.executable = plain;
  LaunchRequest withNul = shellRequest("exit 0");
  withNul.arguments.push_back(std::string("a\0b", 3));
  struct Case {
    LaunchRequest request;
    std::string message;
  };
  const Case cases[] = {
      {missing, "could not start /nonexistent/program: No such file or directory"},
      {notExecutable, "could not start " + plain + ": Permission denied"},
      {withNul,
       "could not start /bin/sh: the request is invalid (an empty path or folder, a NUL byte in a text, a "
       "negative descriptor or grace period, or an operation meant for another kind of process)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    for (auto launch : {+[](const LaunchRequest& r) { OwnedCommandProcess::spawn(r); },
                        +[](const LaunchRequest& r) { OwnedCommandProcess::launchThroughGuardian(r); }}) {
      std::optional<OwnedCommandFailure> failure = failureOf([&] { launch(c.request); });
      ASSERT_TRUE(failure);
      EXPECT_EQ(std::string(failure->what()), c.message);
    }
  }
  EXPECT_TRUE(testing::liveDescendants().empty());
}

TEST(OwnedCommandFailureText, EachCaseSaysWhatWentWrong) {
  struct Case {
    OwnedCommandFailure failure;
    std::string reason;
    std::string message;
  };
  const std::string managing = "a child process could not be managed: ";
  const Case cases[] = {
      {OwnedCommandFailure::system(ECHILD), "No child processes", managing + "No child processes"},
      {OwnedCommandFailure::guardianCleanupTimeout(),
       "the process and its session did not end within the clean-up time",
       managing + "the process and its session did not end within the clean-up time"},
      {OwnedCommandFailure::guardianUnavailable(), "its process guardian ended before it did",
       managing + "its process guardian ended before it did"},
      {OwnedCommandFailure::system(EACCES).starting("/opt/runner"), "Permission denied",
       "could not start /opt/runner: Permission denied"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.failure.reason(), c.reason);
    EXPECT_EQ(std::string(c.failure.what()), c.message);
  }
  // Naming the program keeps the case and the errno value that code compares.
  EXPECT_EQ(OwnedCommandFailure::system(EACCES).starting("/opt/runner"), OwnedCommandFailure::system(EACCES));
}

TEST_F(OwnedCommandProcessTest, StepsRefuseTheWrongKindOfChild) {
  auto command = OwnedCommandProcess::spawn(shellRequest("exec sleep 300"));
  EXPECT_EQ(failureOf([&] { command->terminate(); }), OwnedCommandFailure::invalidLaunch());
  EXPECT_EQ(failureOf([&] { command->sweepSession(); }), OwnedCommandFailure::invalidLaunch());
  EXPECT_EQ(failureOf([&] { command->awaitExitAndReap(); }), OwnedCommandFailure::invalidLaunch());
  EXPECT_EQ(failureOf([&] { command->stopGuardian(0); }), OwnedCommandFailure::invalidLaunch());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::guardian
