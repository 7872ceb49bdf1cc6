#include <gtest/gtest.h>

#include <fstream>

#include <signal.h>
#include <sys/stat.h>

#include "project/checks/project_scenarios.hpp"
#include "project/runner/consumer_build.hpp"
#include "project/runner/project_runner.hpp"
#include "project/runner/project_runner_failure.hpp"
#include "project/runner/signal_interruption.hpp"
#include "project/tests/runner/project_files.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::quorbelui::testing::TemporaryFolder;

void writeManifest(const fs::path& root, const std::string& json) {
  testing::writeProjectFile(root / ".quorbelui" / "config.json", json);
}

// The failure's text, or "" when the call succeeds.
template <typename Call>
std::string failureOf(Call call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST(ProjectRunnerHandOver, ForwardsTheSubcommandsThatHostScenarios) {
  struct Case {
    std::vector<std::string> arguments;
    bool forwarded;
  };
  const Case cases[] = {
      {{}, true},
      {{"--json"}, true},
      {{"render", "--help"}, false},
      {{"-h"}, false},
      {{"--version"}, false},
      {{"verify", "x"}, true},
      {{"daemon", "start"}, true},
      {{"mcp"}, true},
      {{"sweep"}, true},
      {{"sweep", "--pid=42"}, false},
      {{"sweep", "--pid", "42"}, false},
      {{"sweep", "--app=/opt/X"}, false},
      {{"sweep", "--app", "/opt/X"}, false},
      {{"sweep", "--apply"}, true},
      {{"flow", "/p/checkout.flow.json"}, true},
      {{"explore", "settings"}, true},
      {{"flow", "--help"}, false},
      {{"judge"}, false},
      {{"discover"}, false},
      {{"web", "verify"}, false},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += a + " ";
    EXPECT_EQ(ProjectRunner::shouldForward(c.arguments), c.forwarded) << line;
  }
}

TEST(ProjectRunnerHandOver, FlowAndExploreFilesTravelAbsoluteFromTheStartingFolder) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> forwarded;
  };
  const Case cases[] = {
      {{"flow", "checkout.json"}, {"flow", "/p/sub/checkout.json"}},
      {{"flow", "--format", "json", "../f.json", "--pretty"}, {"flow", "--format", "json", "/p/f.json", "--pretty"}},
      {{"flow", "--", "-odd.json"}, {"flow", "--", "/p/sub/-odd.json"}},
      {{"flow", "/abs/f.json"}, {"flow", "/abs/f.json"}},
      {{"explore", "settings", "--out", "traces"}, {"explore", "settings", "--out", "/p/sub/traces"}},
      {{"explore", "settings", "--out=t"}, {"explore", "settings", "--out=/p/sub/t"}},
      {{"verify", "x.json"}, {"verify", "x.json"}},
      {{}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProjectRunner::argumentsForRunner(c.arguments, "/p/sub"), c.forwarded) << c.arguments.size();
}

TEST(ProjectRunnerHandOver, StockDaemonStartNeedsExactlyOne) {
  EXPECT_TRUE(ProjectRunner::isStockDaemonStart({"daemon", "start"}, {{"QUORBELUI_STOCK_DAEMON", "1"}}));
  EXPECT_FALSE(ProjectRunner::isStockDaemonStart({"daemon", "start"}, {{"QUORBELUI_STOCK_DAEMON", "true"}}));
  EXPECT_FALSE(ProjectRunner::isStockDaemonStart({"daemon", "start"}, {}));
  EXPECT_FALSE(ProjectRunner::isStockDaemonStart({"daemon", "status"}, {{"QUORBELUI_STOCK_DAEMON", "1"}}));
  EXPECT_FALSE(ProjectRunner::isStockDaemonStart({"daemon"}, {{"QUORBELUI_STOCK_DAEMON", "1"}}));
}

TEST(ProjectRunnerHandOver, DestinationRefusesTheLoopTheLauncherAndAMissingRunner) {
  TemporaryFolder folder;
  const fs::path root = fs::canonical(folder.path());
  const fs::path launcher = root / "tools" / "quorbelui";
  testing::writeProjectFile(launcher, "#!/bin/sh\n", true);

  EXPECT_EQ(failureOf([&] { ProjectRunner::destination(root, launcher, true, std::nullopt); }),
            "project runner delegated back to quorbelui; use QuorbelUIRunner.main(registry:)");
  EXPECT_EQ(ProjectRunner::destination(root, launcher, false, std::nullopt), std::nullopt);

  fs::create_symlink(launcher, root / "launcher-link");
  writeManifest(root, R"({"runner":"launcher-link"})");
  EXPECT_EQ(failureOf([&] { ProjectRunner::destination(root, launcher, false, std::nullopt); }),
            "project runner is the stock launcher; compile a consumer using QuorbelUIRunner.main(registry:)");

  writeManifest(root, R"({"runner":"bin/App"})");
  EXPECT_EQ(failureOf([&] { ProjectRunner::destination(root, launcher, false, std::nullopt); }),
            "project runner is missing or not executable: " + (root / "bin/App").string() +
                "; build the consumer's runner first");

  testing::writeProjectFile(root / "bin" / "App", "#!/bin/sh\n", true);
  fs::create_directories(root / "sub");
  EXPECT_EQ(ProjectRunner::destination(root / "sub", launcher, false, std::nullopt),
            (ProjectRunner::Destination{root / "bin" / "App", root}));
}

TEST(ProjectRunnerHandOver, RunnerIsABuildProductOnlyWhereTheToolPutsIt) {
  struct Case {
    std::string runner;
    std::string packagePath;  // "" for none
    bool product;
  };
  const Case cases[] = {
      {".build/debug/App", "", true},
      {".build/release/App", "", true},
      {" .build/debug/App\n", "", true},
      {"./.build/debug/App", "", false},
      {"bin/App", "", false},
      {".build/debug/Other", "", false},
      {".build/profile/App", "", false},
      {".build/x86_64-unknown-linux-gnu/debug/App", "", true},
      {".build/native/debug/App", "", false},
      {"pkg/.build/debug/App", "pkg", true},
      {"pkg/.build/debug/App", "./pkg/.", true},
      {".build/debug/App", "pkg", false},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    std::string manifest = R"({"runner":")" + std::string(c.runner == " .build/debug/App\n" ? " .build/debug/App\\n" : c.runner) + "\"";
    if (!c.packagePath.empty()) manifest += R"(,"buildPackagePath":")" + c.packagePath + "\"";
    writeManifest(folder.path(), manifest + "}");
    EXPECT_EQ(ProjectRunner::runnerIsBuildProduct(folder.path(), "App"), c.product) << c.runner << " " << c.packagePath;
  }
  TemporaryFolder none;
  EXPECT_FALSE(ProjectRunner::runnerIsBuildProduct(none.path(), "App"));
}

TEST(ProjectRunnerHandOver, BuildCommandLineAndEvent) {
  ProjectScenarios::BuildConfiguration configuration{"consumer-runner", "debug", "/p/q", 300};
  EXPECT_EQ(ProjectRunner::consumerBuildArguments(configuration, {"--jobs", "2"}),
            (std::vector<std::string>{"build", "--package-path", "/p/q", "--product=consumer-runner",
                                      "--configuration=debug", "--jobs", "2"}));
  EXPECT_EQ(ProjectRunner::buildEventLine(configuration, 300),
            "{\"buildTimeoutSeconds\":300,\"configuration\":\"debug\",\"event\":\"project-build\","
            "\"product\":\"consumer-runner\"}\n");
  EXPECT_EQ(ProjectRunner::limitText(300), "300.0");
  EXPECT_EQ(ProjectRunner::limitText(1), "1.0");
  EXPECT_EQ(ProjectRunner::limitText(2.5), "2.5");
  EXPECT_EQ(ProjectRunner::limitText(0.1), "0.1");
}

class ConsumerBuildRun : public ::testing::Test {
 protected:
  // A build tool that runs the given shell text.
  fs::path tool(const std::string& body) {
    fs::path path = folder_.path() / "tool";
    testing::writeProjectFile(path, "#!/bin/sh\n" + body + "\n", true);
    return path;
  }
  std::string run(const fs::path& tool, double limit, ProjectRunner::SignalReader signals = [] { return std::nullopt; },
                  ProjectRunner::Cancellation cancelled = [] { return false; }) {
    try {
      ProjectRunner::runConsumerBuild(signals, tool, {"build"}, folder_.path(), {{"PATH", "/usr/bin:/bin"}}, limit,
                                      cancelled);
    } catch (const ProjectRunnerFailure& failure) {
      interruption_ = failure.interruption();
      return failure.what();
    }
    return "";
  }
  TemporaryFolder folder_;
  std::optional<int> interruption_;
};

TEST_F(ConsumerBuildRun, EndsOnStatusLimitSignalOrCancellation) {
  EXPECT_EQ(run(tool("exit 0"), 30), "");
  EXPECT_EQ(run(tool("exit 3"), 30), "consumer build failed; stale runner was not executed");
  const fs::path slow = tool("touch started; exec sleep 30");
  EXPECT_EQ(run(slow, 1.0), "consumer build timed out after 1.0 seconds");
  EXPECT_EQ(interruption_, std::nullopt);
  EXPECT_EQ(run(slow, 30, [] { return std::optional<int>(SIGINT); }), "consumer build interrupted by signal 2");
  EXPECT_EQ(interruption_, SIGINT);
  EXPECT_EQ(run(slow, 30, [] { return std::nullopt; }, [] { return true; }), "consumer build cancelled");
}

TEST(ProjectRunnerHandOver, AnInterruptedBuildEndsWithOneHundredTwentyEightPlusTheSignal) {
  SignalInterruption interruption;
  EXPECT_EQ(interruption.first(), std::nullopt);
  ::raise(SIGINT);
  ::raise(SIGTERM);
  EXPECT_EQ(interruption.first(), SIGINT);
  EXPECT_EQ(interruption.first(), SIGINT);
  ProjectRunner::InterruptedExit exit =
      ProjectRunner::interruptedExit("consumer build interrupted by signal 2", *interruption.first());
  EXPECT_EQ(exit.message, "quorbelui: consumer build interrupted by signal 2\n");
  EXPECT_EQ(exit.status, 130);
}

TEST(ProjectRunnerHandOver, SignalDispositionsComeBackAndIgnoredOnesStayIgnored) {
  struct sigaction before {};
  ::sigaction(SIGINT, nullptr, &before);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction hupBefore {};
  ::sigaction(SIGHUP, &ignore, &hupBefore);
  {
    SignalInterruption interruption;
    struct sigaction hup {};
    ::sigaction(SIGHUP, nullptr, &hup);
    EXPECT_EQ(hup.sa_handler, SIG_IGN);
    ::raise(SIGHUP);
    EXPECT_EQ(interruption.first(), std::nullopt);
  }
  struct sigaction after {};
  ::sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  ::sigaction(SIGHUP, &hupBefore, nullptr);
}

TEST(ProjectRunnerHandOver, BuiltRunnerIsReadFromALongBinPathOutput) {
  TemporaryFolder folder;
  const fs::path bin = folder / "out" / "debug";
  testing::writeProjectFile(bin / "App", "#!/bin/sh\n", true);
  // 256 KiB before the answer: more than a pipe holds.
  testing::writeProjectFile(folder / "tool",
            "#!/bin/sh\nhead -c 262144 /dev/zero | tr '\\0' 'x' | fold -w 100\necho\necho '  " + bin.string() +
                "  '\necho\n",
            true);
  ProjectScenarios::BuildConfiguration configuration{"App", "debug", folder.path(), 300};
  const std::map<std::string, std::string> environment{{"PATH", "/usr/bin:/bin"}};
  EXPECT_EQ(ProjectRunner::resolveBuiltRunner(configuration, folder.path(), folder / "tool", environment, 30),
            bin / "App");

  testing::writeProjectFile(folder / "tool", "#!/bin/sh\necho " + bin.string() + "\nexit 1\n", true);
  EXPECT_EQ(failureOf([&] {
              ProjectRunner::resolveBuiltRunner(configuration, folder.path(), folder / "tool", environment, 30);
            }),
            "could not resolve built runner location");
  testing::writeProjectFile(folder / "tool", "#!/bin/sh\nexec sleep 30\n", true);
  EXPECT_EQ(failureOf([&] {
              ProjectRunner::resolveBuiltRunner(configuration, folder.path(), folder / "tool", environment, 0.5);
            }),
            "could not resolve built runner location within 0.5 seconds");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
