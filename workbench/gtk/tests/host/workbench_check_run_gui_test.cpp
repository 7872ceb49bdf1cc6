#include "workbench/gtk/host/workbench_host.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/gtk/host/main_loop_source.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using gui_test::runUntil;

constexpr const char* kPage = R"(<!doctype html><meta charset="utf-8"><body><script>
window.received = [];
window.quorbelui = { receive(message) { window.received.push(message); } };
function post(message) { window.quorbeluiPost(message); }
</script></body>)";
constexpr const char* kCheckedPage = R"(<!doctype html><title>Checked</title><main><h1>Checked page</h1><button>Go</button></main>)";

constexpr const char* kCancelled = "Cancelled before verification completed";

class WorkbenchCheckRunGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui_test::startGtk());
    // The run's sessions read the browser from the process environment.
    setenv("QUORBELUI_WEB_BROWSER", gui_test::testBrowser().c_str(), 1);
    // Browser profiles live in the data folder and are held one run at a
    // time: a private one keeps parallel tests apart.
    setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    fs::create_directories(folder_ / "bundle/Resources");
    foundation::writeFileAtomically(folder_ / "bundle/Resources/index.html", kPage);
    fs::create_directories(folder_ / "project/.quorbelui");
    fs::create_directories(folder_ / "runs");
    std::string checks;
    for (const char* name : {"one", "two", "three"}) {
      server_.setPage(std::string("/") + name + ".html", kCheckedPage);
      checks += std::string(checks.empty() ? "" : ",") + R"({"name":")" + name + R"(","kind":"web","url":")" +
                server_.url(std::string("/") + name + ".html") + "\"}";
    }
    foundation::writeFileAtomically(folder_ / "project/.quorbelui/checks.json", R"({"checks":[)" + checks + "]}");
    server_.holdPage("/one.html");
    store_ = std::make_shared<WorkbenchStore>(folder_ / "state/state.json");
    store_->addProject(folder_ / "project");
    store_->markSetupCompleted(true);

    WorkbenchHost::Options options;
    options.bundle = folder_ / "bundle";
    options.executable = folder_ / "quorbelui";
    options.temporaryDirectory = folder_ / "runs";
    host_ = gui_test::openHost(store_, std::move(options));
  }

  std::string valueOf(const std::string& script) { return gui_test::pageValue(*host_->view, script); }

  bool pageHas(const std::string& condition) {
    return runUntil([&] { return valueOf(condition) == "true"; });
  }

  bool runFolderLeft() {
    for (const auto& entry : fs::directory_iterator(folder_ / "runs"))
      if (entry.path().filename().string().starts_with("quorbelui-workbench-")) return true;
    return false;
  }

  quorbelui::testing::TemporaryFolder folder_{"quorbelui-workbench-run"};
  quorbelui::testing::LoopbackHttpServer server_;
  std::shared_ptr<WorkbenchStore> store_;
  std::optional<WorkbenchHost> host_;
  MainLoopSource loopSource_;
};

TEST_F(WorkbenchCheckRunGuiTest, CancelMarksTheChecksNotStartedAndShutdownLeavesNothingRunning) {
  valueOf("post({action: 'run'}); 0");
  ASSERT_TRUE(runUntil([&] { return server_.heldRequestCount() == 1; }));
  valueOf("post({action: 'cancel'}); 0");
  ASSERT_TRUE(pageHas("window.received.some(message => message.type === 'state' && message.history.length === 1)"));
  EXPECT_EQ(valueOf("window.received.filter(message => message.type === 'progress' && message.index > 0)"
                    ".map(message => message.status)"),
            R"(["unavailable","unavailable"])");
  EXPECT_EQ(valueOf("window.received.filter(message => message.type === 'state').pop().history[0].report.checks"
                    ".slice(1).map(check => check.error)"),
            R"(["Cancelled before verification completed","Cancelled before verification completed"])");
  EXPECT_FALSE(runFolderLeft());

  // A second run, shut down while its first page is held.
  valueOf("window.received = []; post({action: 'run'}); 0");
  ASSERT_TRUE(runUntil([&] { return server_.heldRequestCount() == 1; }));
  bool shutDown = false;
  host_->bridge->shutdown([&] { shutDown = true; });
  ASSERT_TRUE(runUntil([&] { return shutDown; }));
  EXPECT_FALSE(gui_test::anyProcessMentions((folder_ / "runs").string()));
  EXPECT_FALSE(runFolderLeft());
  EXPECT_EQ(store_->history().size(), 2u);
}

TEST_F(WorkbenchCheckRunGuiTest, RunSendsProgressTheResultAndTheState) {
  server_.releasePage("/one.html");
  valueOf("post({action: 'run'}); 0");
  ASSERT_TRUE(pageHas("window.received.some(message => message.type === 'state')"));
  EXPECT_EQ(valueOf("window.received.map(message => message.type !== 'progress' ? message.type : message.status === 'running' ? 'running' : 'done')"),
            R"(["running","done","running","done","running","done","result","state"])");
  EXPECT_EQ(valueOf("window.received[6].report.checks.map(check => check.name)"), R"(["one","two","three"])");
  EXPECT_EQ(valueOf("window.received[6].report.checks.filter(check => check.status === 'unavailable').length"), "0")
      << valueOf("window.received[6].report");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
