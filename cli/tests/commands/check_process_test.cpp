// `quorbelui check` as a user runs it: a project with web runner scripts, a
// loopback page judged in headless Chromium and the example AppKit runner;
// failures, report files, watch mode and a termination mid-pass.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include "project/checks/project_check_report.hpp"
#include "testing/child_run.hpp"
#include "cli/tests/commands/process_listing.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/golden_file.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/tests/browser/test_browser.hpp"

extern char** environ;

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
const std::string kAppKitRunner = quorbelui::testing::binaryDir() + "/example-programs/appkit-runner";

constexpr std::string_view kPage = R"(<!doctype html>
<html><head><title>Home</title></head><body><h1>Welcome</h1><p>Plain text on a plain page.</p></body></html>)";

class CheckProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"quorbelui-check-test"};
  fs::path project = folder / "F";
  fs::path temporary = folder / "tmp";

  void SetUp() override {
    fs::create_directories(project / ".quorbelui");
    fs::create_directories(temporary);
  }

  void declare(const std::string& checks) { std::ofstream(project / ".quorbelui/checks.json") << checks; }

  // A web runner printing one of the web fixtures, after running `before`.
  void runner(const std::string& name, const std::string& fixture, const std::string& before = "") {
    fs::create_directories(project / "bin");
    std::ofstream(project / "bin" / name)
        << "#!/bin/sh\n"
        << before << "\ncat '" << quorbelui::testing::sourcePath("cli/tests/fixtures/web/" + fixture).string() << "'\n";
    fs::permissions(project / "bin" / name, fs::perms::owner_all);
  }

  ChildResult check(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"check", "--project", project.string()});
    ::setenv("TMPDIR", temporary.c_str(), 1);
    ChildResult result = runChild(kProgram, arguments);
    ::unsetenv("TMPDIR");
    return result;
  }
};

TEST_F(CheckProcessTest, MatrixPassOverRunnerPageAndAppKitWritesEveryReport) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "chromium is not installed";
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/", std::string(kPage));
  ::setenv("QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser.c_str(), 1);
  runner("web", "clean.json");
  declare(R"({"checks": [{"name": "home", "kind": "web", "runner": "bin/web", "subject": "Home", "matrix": false},
    {"name": "page", "kind": "web", "url": ")" +
          server.url("/") + R"(", "expectText": "Welcome"},
    {"name": "card", "kind": "appkit", "runner": ")" +
          kAppKitRunner + R"(", "subject": "Card", "matrix": false}]})");
  ChildResult passed = check({"--matrix", "--format", "junit", "--output", (folder / "r.xml").string(), "--sarif-out",
                              (folder / "a.sarif").string()});
  ::unsetenv("QUORBELUI_WEB_BROWSER");
  EXPECT_EQ(passed.out.find('\n'), passed.out.size() - 1) << passed.out << passed.err;
  const ProjectCheckReport report = readProjectCheckReport(passed.out);
  std::vector<std::string> names;
  for (const auto& entry : report.checks) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"home", "page@desktop-light", "page@desktop-dark", "page@tablet-light",
                                             "page@mobile-dark", "card"}));
  // The example runner's Card is judged on its own merits; everything else passes.
  ASSERT_EQ(report.checks.size(), 6u);
  for (std::size_t i = 0; i + 1 < report.checks.size(); ++i)
    EXPECT_EQ(report.checks[i].status, "pass") << report.checks[i].name << " " << passed.err;
  const auto& card = report.checks.back();
  ASSERT_TRUE(card.quorbel) << card.error.value_or("");
  EXPECT_EQ(card.quorbel->scenario, "Card");
  EXPECT_EQ(passed.status, card.status == "pass" ? 0 : 1);
  EXPECT_EQ(report.status, card.status);
  EXPECT_THAT(foundation::readFile(folder / "r.xml"), StartsWith("<?xml"));
  EXPECT_THAT(foundation::readFile(folder / "a.sarif"), HasSubstr("\"2.1.0\""));
  EXPECT_TRUE(fs::is_empty(temporary)) << "the pass folder was left behind";
  EXPECT_TRUE(processesMentioning(temporary.string()).empty()) << "a browser was left running";
}

TEST_F(CheckProcessTest, FailingUnconfiguredAndUnwritableReports) {
  ChildResult unconfigured = check({});
  EXPECT_EQ(unconfigured.status, 2);
  EXPECT_EQ(unconfigured.out,
            R"({"checks":[],"error":"Project checks are unconfigured or invalid; declare .quorbelui/checks.json. )"
            R"(Demo scenarios are not project coverage.","status":"unavailable"})"
            "\n");

  // A button too small to tap: a failing check.
  runner("web", "tiny_target.json");
  declare(R"({"checks": [{"name": "home", "kind": "web", "runner": "bin/web", "subject": "Home"}]})");
  ChildResult failed = check({"--pretty"});
  EXPECT_EQ(failed.status, 1) << failed.err;
  EXPECT_THAT(failed.out, HasSubstr("\n  \"status\": \"fail\"\n}\n"));

  ChildResult unwritable = check({"--output", " "});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.err, "Failed to write report output: output path must be non-empty and valid\n");
  EXPECT_THAT(unwritable.out, HasSubstr(R"("error":"Failed to write report output","status":"unavailable"})"));
  EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(CheckProcessTest, WatchRerunsOnceTheSourcesChange) {
  fs::create_directories(project / "Sources");
  std::ofstream(project / "Sources/App.swift") << "struct App {}\n";
  // The first run edits the sources, as a developer saving a file would.
  runner("web", "clean.json", "[ -e .edited ] || { : > .edited; echo '// saved' >> Sources/App.swift; }");
  declare(R"({"checks": [{"name": "home", "kind": "web", "runner": "bin/web", "subject": "Home"},
    {"name": "about", "kind": "web", "runner": "bin/web", "subject": "About"}]})");
  ChildResult watched = check({"--watch", "--watch-interval", "0.1", "--watch-max-cycles", "2"});
  EXPECT_EQ(watched.status, 0) << watched.err;
  EXPECT_EQ(watched.err,
            "[watch #1] initial: PASS (2/2 checks passed)\n[watch #2] unchanged: PASS (2/2 checks passed)\n");
  EXPECT_EQ(std::count(watched.out.begin(), watched.out.end(), '\n'), 2);
}

TEST_F(CheckProcessTest, TerminationMidPassEndsWith143AndLeavesNothingRunning) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "chromium is not installed";
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/", std::string(kPage));
  const fs::path started = folder / "runner-started";
  runner("slow", "clean.json", ": > '" + started.string() + "'; exec sleep 60");
  declare(R"({"checks": [{"name": "page", "kind": "web", "url": ")" + server.url("/") + R"("},
    {"name": "slow", "kind": "web", "runner": "bin/slow", "subject": "Home"}]})");
  ::setenv("QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser.c_str(), 1);
  ::setenv("TMPDIR", temporary.c_str(), 1);
  std::vector<std::string> arguments{kProgram, "check", "--project", project.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  ASSERT_EQ(::posix_spawn(&pid, kProgram.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  ::unsetenv("TMPDIR");
  ::unsetenv("QUORBELUI_WEB_BROWSER");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(started) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(started)) << "the runner never started";
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 143);
  EXPECT_TRUE(processesMentioning((project / "bin/slow").string()).empty()) << "the runner was left running";
  EXPECT_TRUE(processesMentioning(temporary.string()).empty()) << "a browser was left running";
  EXPECT_TRUE(fs::is_empty(temporary)) << "the pass folder was left behind";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
