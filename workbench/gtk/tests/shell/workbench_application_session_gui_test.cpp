// The workbench application in this process on the packaged page, with a
// temporary home and data folder: the set-up view on a first launch and not
// after it was skipped, and quitting (Quit, the window's close button) in the
// middle of a run whose page load is held open.

#include "workbench/gtk/shell/workbench_application.hpp"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>

#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/store/workbench_store.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using gui_test::packagedBundle;
using gui_test::ScopedVariable;

// One step of driving a running application: first `ready` must hold, then
// `script` (when given) must give `expected` in the page. A script may act;
// it is evaluated again until it gives the expected value.
struct Step {
  std::function<bool()> ready;
  std::string script;
  std::string expected = "true";
};

// Takes the steps in order every 100 ms, then ends the application with
// `end`; after a minute without progress it quits as the menu does.
class Driver {
 public:
  Driver(WorkbenchApplication& application, std::vector<Step> steps, std::function<void()> end)
      : application_(application), steps_(std::move(steps)), end_(std::move(end)) {
    source_ = g_timeout_add(100, &Driver::onTick, this);
  }
  ~Driver() {
    if (source_ != 0) g_source_remove(source_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  bool finished() const { return next_ == steps_.size(); }
  std::string progress() const { return "step " + std::to_string(next_) + ", last seen " + lastSeen_; }

 private:
  static gboolean onTick(gpointer data) { return static_cast<Driver*>(data)->tick(); }

  gboolean tick() {
    if (++ticks_ > 600 || finished()) {
      source_ = 0;
      if (finished())
        end_();
      else
        gui_test::quitApplication();
      return G_SOURCE_REMOVE;
    }
    const Step& step = steps_[next_];
    if (evaluating_ || !application_.view() || (step.ready && !step.ready())) return G_SOURCE_CONTINUE;
    if (step.script.empty()) {
      ++next_;
      return G_SOURCE_CONTINUE;
    }
    evaluating_ = true;
    application_.view()->evaluate(step.script, [this](PageEvaluation outcome) {
      evaluating_ = false;
      lastSeen_ = outcome.value.json.value_or(outcome.exception.value_or("undefined"));
      if (outcome.value.json == steps_[next_].expected) ++next_;
    });
    return G_SOURCE_CONTINUE;
  }

  WorkbenchApplication& application_;
  std::vector<Step> steps_;
  std::function<void()> end_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  bool evaluating_ = false;
  std::string lastSeen_;
  guint source_ = 0;
};

constexpr const char* kConnected = "document.getElementById('connection-label')?.textContent === 'Engine connected'";

TEST(WorkbenchApplicationGui, theSetUpViewOpensByItselfUntilSkipped) {
  ASSERT_TRUE(gui_test::startGtk());
  quorbelui::testing::TemporaryFolder folder("quorbelui-workbench-first-launch");
  fs::create_directories(folder / "home");
  ScopedVariable home("HOME", (folder / "home").string());
  ScopedVariable data("XDG_DATA_HOME", (folder / "data").string());
  const fs::path stateFile = folder / "data/QuorbelUI/workbench/state.json";

  {
    WorkbenchApplication application({"QuorbelUIWorkbench"}, packagedBundle());
    Driver driver(application,
                  {{nullptr, std::string(kConnected) + " && !document.getElementById('view-setup').hidden"},
                   {nullptr, "document.getElementById('setup-skip').click(), true"},
                   {nullptr, "document.getElementById('view-setup').hidden"}},
                  gui_test::quitApplication);
    EXPECT_EQ(application.run(), 0);
    EXPECT_TRUE(driver.finished()) << driver.progress();
  }
  EXPECT_TRUE(WorkbenchStore(stateFile).setupCompleted());

  // Relaunched: connected, with the overview and not the set-up view. The
  // set-up message would have come right behind the state.
  WorkbenchApplication application({"QuorbelUIWorkbench"}, packagedBundle());
  Driver driver(
      application,
      {{nullptr, kConnected},
       {nullptr, "[document.getElementById('view-setup').hidden, document.getElementById('view-overview').hidden]",
        "[true,false]"}},
      gui_test::quitApplication);
  EXPECT_EQ(application.run(), 0);
  EXPECT_TRUE(driver.finished()) << driver.progress();
}

TEST(WorkbenchApplicationGui, quitAndClosingTheWindowDuringAHeldRunEndOnlyAfterTheShutdown) {
  ASSERT_TRUE(gui_test::startGtk());
  quorbelui::testing::TemporaryFolder folder("quorbelui-workbench-quit-run");
  quorbelui::testing::LoopbackHttpServer server;
  const fs::path project = folder / "project";
  gui_test::holdOneCheck(server, project);
  fs::create_directories(folder / "home");
  fs::create_directories(folder / "tmp");
  ScopedVariable home("HOME", (folder / "home").string());
  ScopedVariable data("XDG_DATA_HOME", (folder / "data").string());
  // The run's browser profiles are made in TMPDIR; GLib keeps the folder it
  // read first, so the page view's own scratch stays where it was.
  g_get_tmp_dir();
  ScopedVariable tmp("TMPDIR", (folder / "tmp").string());
  ScopedVariable browser("QUORBELUI_WEB_BROWSER", gui_test::testBrowser());

  const std::pair<const char*, std::function<void(WorkbenchApplication&)>> ends[] = {
      {"Quit", [](WorkbenchApplication&) { gui_test::quitApplication(); }},
      {"closing the window",
       [](WorkbenchApplication& application) { gtk_window_close(GTK_WINDOW(application.window())); }},
  };
  std::size_t runs = 0;
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    WorkbenchApplication application({"QuorbelUIWorkbench", "--project", project.string()}, packagedBundle());
    Driver driver(application,
                  {{nullptr, std::string(kConnected) + " && !document.getElementById('run-checks').disabled"},
                   {nullptr, "document.getElementById('run-checks').click(), true"},
                   {[&] { return server.heldRequestCount() == 1 && !gui_test::chromiumDescendants().empty(); }, {}}},
                  [&] { end(application); });
    EXPECT_EQ(application.run(), 0);
    ASSERT_TRUE(driver.finished()) << driver.progress();
    ++runs;

    // By the time the application has ended, the run was cancelled, saved
    // and its browser closed.
    WorkbenchStore saved(folder / "data/QuorbelUI/workbench/state.json");
    ASSERT_EQ(saved.history().size(), runs);
    EXPECT_EQ(saved.history().front().report.status, "unavailable");
    EXPECT_EQ(gui_test::chromiumDescendants(), std::vector<pid_t>{});
    EXPECT_FALSE(gui_test::anyProcessMentions((folder / "tmp").string()));
    EXPECT_TRUE(fs::is_empty(folder / "tmp"));
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
