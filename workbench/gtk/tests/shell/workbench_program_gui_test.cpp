// The workbench program run as a child process under the test's X display:
// how it refuses to start without its page, and how it quits on a signal.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/store/workbench_store.hpp"
#include "workbench/gtk/host/main_loop_source.hpp"
#include "workbench/gtk/host/workbench_host.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"
#include "workbench/gtk/tests/shell/program_run.hpp"
#include "workbench/gtk/tests/x_pointer.hpp"

extern char** environ;

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gui_test::builtProgram;
using gui_test::ProgramRun;

// A copy of the built program at `relative` inside the folder.
fs::path copyProgram(const testing::TemporaryFolder& folder, const fs::path& relative) {
  const fs::path target = folder / relative;
  fs::create_directories(target.parent_path());
  fs::copy_file(builtProgram(), target);
  return target;
}

TEST(WorkbenchProgramGui, refusesToStartWithoutItsPage) {
  testing::TemporaryFolder folder("quorbelui-workbench-program");
  struct Case {
    const char* name;
    std::function<fs::path()> prepare;
    const char* line;
  };
  const Case cases[] = {
      {"no page bundle anywhere", [&] { return copyProgram(folder, "bare/QuorbelUIWorkbench"); },
       "unable to find bundle named QuorbelUI_QuorbelUIWorkbench"},
      {"a bundle without index.html",
       [&] {
         const fs::path bundle = folder / "Broken.app/Contents/Resources/QuorbelUI_QuorbelUIWorkbench.bundle/Resources";
         fs::create_directories(bundle);
         foundation::writeFileAtomically(bundle / "app.js", "'use strict';\n");
         return copyProgram(folder, "Broken.app/Contents/MacOS/QuorbelUIWorkbench");
       },
       "QuorbelUI resources could not be loaded"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const fs::path scratch = folder / (std::string("run-") + std::to_string(&row - cases));
    fs::create_directories(scratch);
    ProgramRun run(row.prepare(), {}, scratch);
    EXPECT_EQ(run.exitStatus(), 1);
    EXPECT_NE(run.errors().find(row.line), std::string::npos) << run.errors();
  }
}

TEST(WorkbenchProgramGui, aSignalEndsTheProgramWithSuccessAfterShutdown) {
  testing::TemporaryFolder folder("quorbelui-workbench-program");
  fs::create_directories(folder / "project");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int signal;
    // When this holds, the program is past installing its signal handlers.
    std::function<bool(const ProgramRun&, const fs::path& scratch)> launched;
    bool projectLogged;
  };
  const Case cases[] = {
      {"a project folder, then SIGTERM", {"--project", (folder / "project").string()}, SIGTERM,
       [](const ProgramRun&, const fs::path& scratch) {
         return fs::exists(scratch / "data/QuorbelUI/workbench/state.json");
       },
       false},
      {"a missing project, then SIGINT", {"--project", (folder / "missing").string()}, SIGINT,
       [](const ProgramRun& run, const fs::path&) {
         return run.errors().find("QuorbelUI could not load the requested project") != std::string::npos;
       },
       true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const fs::path scratch = folder / (std::string("run-") + std::to_string(&row - cases));
    fs::create_directories(scratch);
    ProgramRun run(builtProgram(), row.arguments, scratch);
    ASSERT_TRUE(run.waitFor([&] { return row.launched(run, scratch); })) << run.errors();
    EXPECT_FALSE(run.exited()) << run.errors();
    run.signal(row.signal);
    EXPECT_EQ(run.exitStatus(), 0) << run.errors();
    EXPECT_EQ(run.errors().find("QuorbelUI could not load the requested project") != std::string::npos,
              row.projectLogged)
        << run.errors();
  }
}

// Where the packaged page shows the enabled "Run checks" button with the
// project selected, in a view of the window's content size: measured on the
// same page in this process, so that a click can reach it in the program.
std::pair<int, int> runButtonCentre(const fs::path& project, const fs::path& scratch) {
  EXPECT_TRUE(gui_test::startGtk());
  MainLoopSource loopSource;
  auto store = std::make_shared<WorkbenchStore>(scratch / "state.json");
  store->addProject(project);
  WorkbenchHost::Options options;
  options.bundle = gui_test::packagedBundle();
  options.executable = scratch / "quorbelui";
  WorkbenchHost host = WorkbenchHost::init(store, 1160, 800, std::move(options));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_container_add(GTK_CONTAINER(window), host.view->widget());
  gtk_widget_show_all(window);
  EXPECT_TRUE(gui_test::runUntil([&] {
    return gui_test::pageValue(*host.view,
                               "document.getElementById('connection-label')?.textContent === 'Engine connected' &&"
                               " !document.getElementById('run-checks').disabled") == "true";
  }));
  const std::string centre = gui_test::pageValue(
      *host.view, "(r => Math.round(r.x + r.width / 2) + ' ' + Math.round(r.y + r.height / 2))"
                  "(document.getElementById('run-checks').getBoundingClientRect())");
  gtk_widget_destroy(window);
  std::pair<int, int> point{0, 0};
  EXPECT_EQ(std::sscanf(centre.c_str(), "\"%d %d\"", &point.first, &point.second), 2) << centre;
  return point;
}

TEST(WorkbenchProgramGui, sigtermDuringAHeldRunEndsAfterTheRunIsCancelledSavedAndItsBrowserClosed) {
  testing::TemporaryFolder folder("quorbelui-workbench-program");
  testing::LoopbackHttpServer server;
  const fs::path project = folder / "project";
  gui_test::holdOneCheck(server, project);
  fs::create_directories(folder / "measure");
  fs::create_directories(folder / "tmp");
  const auto [buttonX, buttonY] = runButtonCentre(project, folder / "measure");

  ProgramRun run(builtProgram(), {"--project", project.string()}, folder.path(),
                 {"TMPDIR=" + (folder / "tmp").string(),
                  "QUORBELUI_WEB_BROWSER=" + gui_test::testBrowser()});
  // The page sits below the menu bar, across the whole window. Until the
  // page is connected the button is disabled and a click does nothing.
  ASSERT_TRUE(run.waitFor([&] {
    if (server.heldRequestCount() == 1) return true;
    if (auto window = gui_test::shownWindowOf(run.pid()))
      gui_test::clickAt(window->x + buttonX, window->y + window->height - 800 + buttonY);
    return false;
  })) << run.errors();
  const std::vector<pid_t> browsers = gui_test::chromiumDescendants(run.pid());
  ASSERT_FALSE(browsers.empty());
  ASSERT_TRUE(gui_test::anyProcessMentions((folder / "tmp").string()));

  run.signal(SIGTERM);
  EXPECT_EQ(run.exitStatus(), 0) << run.errors();
  WorkbenchStore saved(folder / "data/QuorbelUI/workbench/state.json");
  ASSERT_EQ(saved.history().size(), 1u);
  EXPECT_EQ(saved.history().front().report.status, "unavailable");
  EXPECT_FALSE(gui_test::anyProcessMentions((folder / "tmp").string()));
  for (pid_t browser : browsers) EXPECT_FALSE(gui_test::running(browser)) << browser;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
