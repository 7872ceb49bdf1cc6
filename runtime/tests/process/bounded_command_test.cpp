#include "runtime/process/bounded_command.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;
using BoundedCommand::Failure;
using BoundedCommand::Request;

// Runs every child with TMPDIR pointing at a private folder, so that the
// capture files of a call, and anything left of them, are seen there.
class BoundedCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("TMPDIR");
    if (previous) previousTemporary_ = previous;
    ::setenv("TMPDIR", temporary_.path().c_str(), 1);
  }
  void TearDown() override {
    if (previousTemporary_)
      ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

  Request shell(const std::string& script, double timeLimit = 30, std::int64_t cap = 1024) const {
    Request request;
    request.executable = "/bin/sh";
    request.arguments = {"-c", script};
    request.directory = work_.path();
    request.timeLimit = timeLimit;
    request.maxOutputBytes = cap;
    return request;
  }
  bool temporaryIsEmpty() const { return fs::is_empty(temporary_.path()); }

  quorbelui::testing::TemporaryFolder temporary_{"quorbelui-bounded-tmp"};
  quorbelui::testing::TemporaryFolder work_{"quorbelui-bounded-work"};
  std::optional<std::string> previousTemporary_;
};

std::optional<Failure::Case> failureOf(const Request& request, std::stop_token stop = {}) {
  try {
    BoundedCommand::run(request, stop);
  } catch (const Failure& failure) {
    return failure.errorCase();
  }
  return std::nullopt;
}

bool processIsLive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

TEST_F(BoundedCommandTest, InvalidLimitsCreateNothingAndStartNothing) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double timeLimit;
    std::int64_t cap;
  };
  for (const Case& c : {Case{0, 10}, Case{-1, 10}, Case{-0.0, 10}, Case{infinity, 10}, Case{-infinity, 10},
                        Case{std::nan(""), 10}, Case{1, 0}, Case{1, -5}}) {
    SCOPED_TRACE(std::to_string(c.timeLimit) + " s, " + std::to_string(c.cap) + " bytes");
    EXPECT_EQ(failureOf(shell("touch started", c.timeLimit, c.cap)), Failure::Case::invalidLimits);
    EXPECT_TRUE(temporaryIsEmpty());
    EXPECT_FALSE(fs::exists(work_ / "started"));
  }
}

TEST_F(BoundedCommandTest, ResultsAndCapsOverBothStreams) {
  struct Case {
    const char* what;
    std::string script;
    std::int64_t cap;
    bool captureError;
    std::optional<BoundedCommand::Result> result;
  };
  const Case cases[] = {
      {"exit status 3 is a result", "exit 3", 8, true, BoundedCommand::Result{3, "", ""}},
      {"exactly the cap over both streams", "printf abcde; printf xyz >&2", 8, true,
       BoundedCommand::Result{0, "abcde", "xyz"}},
      {"one byte over the cap", "printf abcdef; printf xyz >&2", 8, true, std::nullopt},
      {"one byte over on standard output alone", "printf 123456789", 8, true, std::nullopt},
      {"uncaptured standard error is not counted", "printf abcd; printf 'much more than eight' >&2", 8, false,
       BoundedCommand::Result{0, "abcd", ""}},
      {"a signal is 128 plus its number", "kill -TERM $$", 8, true, BoundedCommand::Result{128 + SIGTERM, "", ""}},
      {"the working folder is the given one", "printf %s \"$(basename \"$PWD\")\"", 64, true,
       BoundedCommand::Result{0, work_.path().filename().string(), ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Request request = shell(c.script, 30, c.cap);
    request.captureStandardError = c.captureError;
    if (c.result) {
      EXPECT_EQ(BoundedCommand::run(request), *c.result);
    } else {
      EXPECT_EQ(failureOf(request), Failure::Case::excessiveOutput);
    }
    EXPECT_TRUE(temporaryIsEmpty());
  }
}

TEST_F(BoundedCommandTest, OutputFarOverTheCapIsStoppedWhileRunning) {
  // Writes without end: only the cap stops it.
  EXPECT_EQ(failureOf(shell("while :; do echo 0123456789abcdef; done", 60, 4096)), Failure::Case::excessiveOutput);
  EXPECT_TRUE(temporaryIsEmpty());
}

TEST_F(BoundedCommandTest, FilesTheChildWritesAreNotBoundedByTheCap) {
  // Ten megabytes to a file of its own, with a cap of one kilobyte on what is captured.
  const BoundedCommand::Result result =
      BoundedCommand::run(shell("head -c 10485760 /dev/zero > cache.bin && printf written", 60, 1024));
  EXPECT_EQ(result, (BoundedCommand::Result{0, "written", ""}));
  EXPECT_EQ(fs::file_size(work_ / "cache.bin"), 10485760u);
  EXPECT_TRUE(temporaryIsEmpty());
}

TEST_F(BoundedCommandTest, ATimeoutEndsTheWholeSessionGrandchildrenIncluded) {
  const fs::path pidFile = work_ / "grandchild.pid";
  EXPECT_EQ(failureOf(shell("sleep 300 & echo $! > grandchild.pid; wait", 1)), Failure::Case::timeout);
  std::ifstream file(pidFile);
  pid_t grandchild = 0;
  ASSERT_TRUE(file >> grandchild);
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (processIsLive(grandchild) && std::chrono::steady_clock::now() < patience)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(processIsLive(grandchild));
  EXPECT_TRUE(temporaryIsEmpty());
}

TEST_F(BoundedCommandTest, CancellationStopsTheChild) {
  std::stop_source source;
  std::jthread canceller([&source, marker = work_ / "running"] {
    while (!fs::exists(marker)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    source.request_stop();
  });
  const fs::path pidFile = work_ / "child.pid";
  EXPECT_EQ(failureOf(shell("echo $$ > child.pid; touch running; exec sleep 300", 120), source.get_token()),
            Failure::Case::cancelled);
  std::ifstream file(pidFile);
  pid_t child = 0;
  ASSERT_TRUE(file >> child);
  EXPECT_FALSE(processIsLive(child));
  EXPECT_TRUE(temporaryIsEmpty());
}

TEST(BoundedCommandFailureText, EachCaseNamesTheProgramAndTheCause) {
  struct Case {
    Failure failure;
    std::string reason;
  };
  const Case cases[] = {
      {Failure::timeout("/p/runner", 330), "timed out after 330 s"},
      {Failure::timeout("/p/runner", 0.25), "timed out after 0.25 s"},
      {Failure::excessiveOutput("/p/runner", 8388608), "produced more output than the 8388608-byte limit"},
      {Failure::temporaryFile("/p/runner", ENOSPC),
       "could not be given a capture file in the temporary folder: No space left on device"},
      {Failure::invalidLimits("/p/runner"),
       "was not started: its time limit must be a positive finite number of seconds and its output limit at least "
       "one byte"},
      {Failure::cancelled("/p/runner"), "was stopped because its run was cancelled"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.failure.reason(), c.reason);
    EXPECT_EQ(std::string(c.failure.what()), "/p/runner " + c.reason);
  }
}

TEST_F(BoundedCommandTest, AFailedRunNamesTheProgramAndTheCause) {
  auto message = [](const Request& request) -> std::string {
    try {
      BoundedCommand::run(request);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no failure";
  };
  Request missing = shell("exit 0");
  missing.executable = work_ / "missing";
  const Request cases[] = {shell("printf 123456789", 30, 8), shell("exec sleep 300", 0.05), shell("exit 0", 0),
                           missing};
  const std::string messages[] = {
      "/bin/sh produced more output than the 8-byte limit",
      "/bin/sh timed out after 0.05 s",
      "/bin/sh was not started: its time limit must be a positive finite number of seconds and its output limit at "
      "least one byte",
      "could not start " + (work_ / "missing").string() + ": No such file or directory",
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(message(cases[i]), messages[i]);
  EXPECT_TRUE(temporaryIsEmpty());
}

TEST_F(BoundedCommandTest, GivenVariablesReachTheChild) {
  Request request = shell("printf %s \"$QUORBELUI_PROJECT_RUNNER_DELEGATED/$EXTRA\"");
  request.environment = {{BoundedCommand::kDelegatedVariable, "1"}, {"EXTRA", "x"}};
  EXPECT_EQ(BoundedCommand::run(request).output, "1/x");
}

TEST(BoundedCommandEnvironment, InheritedVariablesAreFilteredThenGivenOnesSet) {
  const std::map<std::string, std::string> inherited{
      {"PATH", "/bin"}, {"LC_ALL", "C"}, {"SECRET_TOKEN", "t"}, {"QUORBELUI_PROJECT_RUNNER_DELEGATED", "1"}};
  Request open;
  open.environment = {{"PATH", "/usr/bin"}};
  EXPECT_EQ(BoundedCommand::childEnvironment(open, inherited),
            (std::map<std::string, std::string>{{"PATH", "/usr/bin"}, {"LC_ALL", "C"}, {"SECRET_TOKEN", "t"}}));

  Request allowed;
  allowed.inheritedVariables = std::vector<std::string>{"PATH", "LC_*", "QUORBELUI_PROJECT_RUNNER_DELEGATED"};
  allowed.environment = {{"TMPDIR", "/scratch/"}};
  EXPECT_EQ(BoundedCommand::childEnvironment(allowed, inherited),
            (std::map<std::string, std::string>{{"PATH", "/bin"}, {"LC_ALL", "C"}, {"TMPDIR", "/scratch/"}}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
