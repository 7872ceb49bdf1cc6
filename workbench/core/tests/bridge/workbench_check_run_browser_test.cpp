// Check runs whose checks open real headless Chromium pages on loopback
// pages through the run's own session manager.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "testing/loopback_http_server.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/tests/browser/test_browser.hpp"
#include "workbench/core/tests/bridge/bridge_fixture.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using cli::ProjectCheckReport;
using workbench::testing::BridgeFixture;
using workbench::testing::RecordingPage;

// Opens each URL in a browser of the run's sessions; with `holdFirst`, the
// first check waits for the run to be stopped with its browser open.
CheckRunner urlRunner(std::vector<std::string> urls, bool holdFirst, std::atomic<bool>& firstOpen) {
  return [urls, holdFirst, &firstOpen](const CheckRunInputs& inputs, const CheckRunProgressAction& progress,
                                       std::stop_token stop) {
    std::vector<ProjectCheckReport::Entry> entries;
    const auto total = std::int64_t(urls.size());
    for (std::int64_t i = 0; i < total; ++i) {
      const std::string name = "page" + std::to_string(i);
      if (stop.stop_requested()) {
        entries.push_back({name, "unavailable", std::nullopt, "Cancelled before verification completed"});
        progress({name, i, total, "unavailable"});
        continue;
      }
      progress({name, i, total, "running"});
      try {
        inputs.sessions->open(name, urls[std::size_t(i)], 800, 600, stop);
        if (i == 0 && holdFirst) {
          firstOpen = true;
          std::mutex mutex;
          std::unique_lock lock(mutex);
          std::condition_variable_any().wait(lock, stop, [] { return false; });
        }
        entries.push_back({name, "pass", std::nullopt, std::nullopt});
      } catch (const std::exception& error) {
        entries.push_back({name, "unavailable", std::nullopt, error.what()});
      }
      progress({name, i, total, entries.back().status});
    }
    return ProjectCheckReport(std::move(entries));
  };
}

// Processes whose command line names the folder.
std::size_t processesNaming(const fs::path& folder) {
  std::size_t count = 0;
  std::error_code error;
  for (const auto& item : fs::directory_iterator("/proc", error)) {
    std::ifstream in(item.path() / "cmdline", std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    count += line.find(folder.string()) != std::string::npos;
  }
  return count;
}

class WorkbenchCheckRunBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "chromium is not installed";
    ::setenv("QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser.c_str(), 1);
    for (int i = 0; i < 3; ++i) {
      server.setPage("/" + std::to_string(i), "<html><body><h1>Page " + std::to_string(i) + "</h1></body></html>");
      urls.push_back(server.url("/" + std::to_string(i)));
    }
  }
  void TearDown() override { ::unsetenv("QUORBELUI_WEB_BROWSER"); }

  quorbelui::testing::LoopbackHttpServer server;
  std::vector<std::string> urls;
  std::atomic<bool> firstOpen = false;
};

TEST_F(WorkbenchCheckRunBrowserTest, ThreeUrlChecksThenAShutdownMidRunLeavesNothingBehind) {
  BridgeFixture fixture(urlRunner(urls, false, firstOpen));
  fixture.addProject("site");
  fixture.bridge->handleMessage(R"({"action":"run"})");
  ASSERT_TRUE(fixture.page->waitFor("state"));
  EXPECT_EQ(fixture.page->ofType("progress").size(), 6u);
  EXPECT_EQ(RecordingPage::field(fixture.page->ofType("result")[0], "type"), "result");
  EXPECT_EQ(fixture.store->history().front().status, "pass");
  const fs::path temporary = fixture.setup.root / "tmp";
  EXPECT_EQ(workbench::testing::profileRoots(temporary), 0u);

  BridgeFixture held(urlRunner(urls, true, firstOpen));
  held.addProject("site");
  held.bridge->handleMessage(R"({"action":"run"})");
  auto& loop = foundation::MainLoop::main();
  ASSERT_TRUE(loop.runUntil([&] { return firstOpen.load(); }, loop.now() + std::chrono::seconds(60)));
  const fs::path heldTemporary = held.setup.root / "tmp";
  EXPECT_EQ(workbench::testing::profileRoots(heldTemporary), 1u);
  for (const auto& item : fs::directory_iterator(heldTemporary))
    EXPECT_EQ(item.status().permissions(), fs::perms::owner_all) << "a private profile root";
  EXPECT_GT(processesNaming(heldTemporary), 0u) << "the first page's browser runs";
  bool done = false;
  held.bridge->shutdown([&] { done = true; });
  ASSERT_TRUE(loop.runUntil([&] { return done; }, loop.now() + std::chrono::seconds(60)));
  std::vector<std::string> statuses;
  for (const std::string& message : held.page->ofType("progress"))
    statuses.push_back(RecordingPage::field(message, "status"));
  EXPECT_EQ(statuses, (std::vector<std::string>{"running", "pass", "unavailable", "unavailable"}));
  EXPECT_EQ(held.store->history().front().report.checks.back().error, "Cancelled before verification completed");
  EXPECT_TRUE(held.page->handlerRemoved);
  EXPECT_EQ(processesNaming(heldTemporary), 0u);
  EXPECT_EQ(workbench::testing::profileRoots(heldTemporary), 0u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
