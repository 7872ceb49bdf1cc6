#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "workbench/core/tests/bridge/bridge_fixture.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using cli::ProjectCheckReport;
using workbench::testing::BridgeFixture;
using workbench::testing::RecordingPage;

constexpr const char* kCancelled = "Cancelled before verification completed";

// Runs `names` as passing checks the way the runtime does; the first check
// holds until the gate opens or the run is stopped.
class GatedRunner {
 public:
  explicit GatedRunner(std::vector<std::string> names) : names_(std::move(names)) {}

  CheckRunner runner() {
    return [this](const CheckRunInputs& inputs, const CheckRunProgressAction& progress, std::stop_token stop) {
      {
        std::lock_guard lock(mutex_);
        seen_ = inputs;
      }
      std::vector<ProjectCheckReport::Entry> entries;
      const auto total = std::int64_t(names_.size());
      for (std::int64_t i = 0; i < total; ++i) {
        const std::string& name = names_[std::size_t(i)];
        if (stop.stop_requested()) {
          entries.push_back({name, "unavailable", std::nullopt, kCancelled});
          progress({name, i, total, "unavailable"});
          continue;
        }
        progress({name, i, total, "running"});
        if (i == 0) {
          std::unique_lock lock(mutex_);
          opened_.wait(lock, stop, [this] { return open_; });
        }
        entries.push_back({name, "pass", std::nullopt, std::nullopt});
        progress({name, i, total, "pass"});
      }
      return ProjectCheckReport(std::move(entries));
    };
  }

  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }

  CheckRunInputs seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::vector<std::string> names_;
  std::mutex mutex_;
  std::condition_variable_any opened_;
  bool open_ = false;
  CheckRunInputs seen_;
};

std::vector<std::string> statuses(const RecordingPage& page) {
  std::vector<std::string> out;
  for (const std::string& message : page.ofType("progress"))
    out.push_back(RecordingPage::field(message, "name") + ":" + RecordingPage::field(message, "status"));
  return out;
}

TEST(WorkbenchCheckRun, ARunReportsProgressResultAndStateAndRefusesASecond) {
  GatedRunner gated({"a", "b"});
  BridgeFixture fixture(gated.runner());
  fixture.bridge->handleMessage(R"({"action":"run"})");
  ASSERT_EQ(fixture.page->types(), std::vector<std::string>{"error"});
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[0], "message"), "Add a project before running checks.");

  fs::path project = fixture.addProject("shop");
  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"run","matrix":"yes"})");
  ASSERT_TRUE(fixture.page->waitFor("progress"));
  fixture.bridge->handleMessage(R"({"action":"run"})");
  fixture.bridge->handleMessage(R"({"action":"chooseProject"})");
  fixture.bridge->handleMessage(R"({"action":"selectProject","project":")" + project.string() + "\"}");
  std::vector<std::string> refusals;
  for (const std::string& message : fixture.page->ofType("error")) refusals.push_back(RecordingPage::field(message, "message"));
  EXPECT_EQ(refusals, (std::vector<std::string>{"A verification run is already active.",
                                                "Wait for the current run or cancel it first.",
                                                "The request could not be completed. Check the target fields and try "
                                                "again."}));
  gated.open();
  ASSERT_TRUE(fixture.page->waitFor("state"));
  EXPECT_EQ(statuses(*fixture.page), (std::vector<std::string>{"a:running", "a:pass", "b:running", "b:pass"}));
  const std::vector<std::string> types = fixture.page->types();
  std::vector<std::string> tail(types.end() - 2, types.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"result", "state"}));
  EXPECT_NE(fixture.page->ofType("result")[0].find(R"("report":{"checks":[)"), std::string::npos);

  EXPECT_EQ(gated.seen().root, project);
  EXPECT_EQ(gated.seen().matrixPreset, std::nullopt) << "a string is not a boolean";
  EXPECT_FALSE(fixture.bridge->running());
  ASSERT_EQ(fixture.store->history().size(), 1u);
  EXPECT_EQ(fixture.store->history()[0].project, project.string());
  EXPECT_EQ(workbench::testing::profileRoots(fixture.setup.root / "tmp"), 0u);
}

TEST(WorkbenchCheckRun, CancelSkipsTheRestAndTheRunSettlesIntoItsReport) {
  GatedRunner gated({"a", "b", "c"});
  BridgeFixture fixture(gated.runner());
  fixture.addProject("shop");
  fixture.bridge->handleMessage(R"({"action":"cancel"})");
  EXPECT_TRUE(fixture.page->messages.empty()) << "no run, nothing to cancel";
  fixture.bridge->handleMessage(R"({"action":"run","matrix":true})");
  ASSERT_TRUE(fixture.page->waitFor("progress"));
  EXPECT_EQ(gated.seen().matrixPreset, cli::CheckMatrixPreset::fourViewport);
  fixture.bridge->handleMessage(R"({"action":"cancel"})");
  ASSERT_TRUE(fixture.page->waitFor("state"));
  EXPECT_EQ(statuses(*fixture.page),
            (std::vector<std::string>{"a:running", "a:pass", "b:unavailable", "c:unavailable"}));
  const auto& newest = fixture.store->history().front();
  EXPECT_EQ(newest.status, "unavailable");
  EXPECT_EQ(newest.report.checks.back().error, kCancelled);
}

TEST(WorkbenchCheckRun, ShutdownMidRunWaitsForTheRecordThenDisconnects) {
  GatedRunner gated({"a", "b"});
  BridgeFixture fixture(gated.runner());
  fixture.addProject("shop");
  fixture.bridge->handleMessage(R"({"action":"run"})");
  ASSERT_TRUE(fixture.page->waitFor("progress"));
  bool done = false;
  fixture.bridge->shutdown([&] {
    done = true;
    EXPECT_EQ(fixture.page->types().back(), "state") << "the run's last step comes first";
  });
  EXPECT_FALSE(done) << "shutdown does not block";
  auto& loop = foundation::MainLoop::main();
  ASSERT_TRUE(loop.runUntil([&] { return done; }, loop.now() + std::chrono::seconds(60)));
  EXPECT_TRUE(fixture.page->handlerRemoved);
  EXPECT_EQ(fixture.store->history().size(), 1u);
  EXPECT_EQ(workbench::testing::profileRoots(fixture.setup.root / "tmp"), 0u);

  BridgeFixture idle;
  bool idleDone = false;
  idle.bridge->shutdown([&] { idleDone = true; });
  EXPECT_TRUE(idleDone && idle.page->handlerRemoved);
}

TEST(WorkbenchCheckRun, TheRuntimeReportsAnUnconfiguredProjectAsUnavailable) {
  BridgeFixture fixture;
  fixture.addProject("bare");
  fixture.bridge->handleMessage(R"({"action":"run"})");
  ASSERT_TRUE(fixture.page->waitFor("state"));
  ASSERT_EQ(fixture.page->ofType("result").size(), 1u);
  const auto& newest = fixture.store->history().front();
  EXPECT_EQ(newest.status, "unavailable");
  EXPECT_TRUE(newest.report.checks.empty());
  EXPECT_EQ(newest.report.error,
            "Project checks are unconfigured or invalid; declare .quorbelui/checks.json. Demo scenarios are not "
            "project coverage.");
}

TEST(WorkbenchCheckRun, AFailureOnTheWorkerSettlesTheRunAsUnavailable) {
  struct Case {
    const char* name;
    bool temporaryFolderIsAFile;
    CheckRunner runner;
  };
  const Case cases[] = {
      {"a temporary folder that cannot hold the profiles", true,
       [](const CheckRunInputs&, const CheckRunProgressAction&, std::stop_token) {
         return ProjectCheckReport({{"a", "pass", std::nullopt, std::nullopt}});
       }},
      {"a runner that throws", false,
       [](const CheckRunInputs&, const CheckRunProgressAction&, std::stop_token) -> ProjectCheckReport {
         throw std::runtime_error("the runner broke");
       }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    BridgeFixture fixture(row.runner);
    if (row.temporaryFolderIsAFile) foundation::writeFileAtomically(fixture.setup.root / "tmp", "not a folder");
    fixture.addProject("shop");
    fixture.bridge->handleMessage(R"({"action":"run"})");
    ASSERT_TRUE(fixture.page->waitFor("state"));
    ASSERT_EQ(fixture.page->ofType("result").size(), 1u);
    ASSERT_EQ(fixture.store->history().size(), 1u);
    const auto& report = fixture.store->history().front().report;
    EXPECT_EQ(report.status, "unavailable");
    EXPECT_TRUE(report.checks.empty());
    EXPECT_TRUE(report.error && !report.error->empty());
    EXPECT_FALSE(fixture.bridge->running());
  }
}

TEST(WorkbenchCheckRun, ExportWritesTheSelectedProjectsLatestReport) {
  GatedRunner gated({"home"});
  BridgeFixture fixture(gated.runner());
  gated.open();
  fs::path shop = fixture.addProject("shop");
  fixture.bridge->handleMessage(R"({"action":"exportReport"})");
  EXPECT_EQ(RecordingPage::field(fixture.page->messages.back(), "message"),
            "Run checks first so there is a report to export.");
  fixture.bridge->handleMessage(R"({"action":"run"})");
  ASSERT_TRUE(fixture.page->waitFor("state"));

  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"exportReport","format":" MD "})");
  ASSERT_EQ(fixture.page->types(), std::vector<std::string>{"exportResult"});
  const fs::path written = shop / ".quorbelui/reports/quorbelui-latest.md";
  const std::string text = foundation::readFile(written);
  EXPECT_EQ(fixture.page->messages[0], R"({"result":{"byteCount":)" + std::to_string(text.size()) +
                                           R"(,"copiedToClipboard":true,"format":"markdown","path":")" +
                                           written.string() + R"("},"type":"exportResult"})");
  EXPECT_EQ(fixture.desktop->copied, std::vector<std::string>{text});

  fixture.page->messages.clear();
  fixture.desktop->acceptsCopy = false;
  for (const char* body : {R"({"action":"exportReport","format":"junit"})", R"({"action":"exportReport","format":7})",
                           R"({"action":"exportReport","format":"agent_brief"})"})
    fixture.bridge->handleMessage(body);
  ASSERT_EQ(fixture.page->types(), (std::vector<std::string>{"error", "exportResult", "exportResult"}));
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[0], "message"), "Could not export the JUNIT report.");
  EXPECT_NE(fixture.page->messages[1].find(R"("copiedToClipboard":false,"format":"sarif")"), std::string::npos);
  EXPECT_TRUE(fs::exists(shop / ".quorbelui/reports/quorbelui-repair-brief.md"));
  EXPECT_FALSE(fs::exists(shop / ".quorbelui/reports/quorbelui-latest.junit"));

  // The kept report belongs to the shop; another project has nothing to export.
  fixture.addProject("blog");
  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"exportReport","format":"md"})");
  EXPECT_EQ(RecordingPage::field(fixture.page->messages.back(), "message"),
            "Run checks first so there is a report to export.");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
