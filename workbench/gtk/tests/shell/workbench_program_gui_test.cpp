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
#include <optional>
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

TEST(WorkbenchProgramGui, underAWindowManagerItOpensAtContentSizeAndMayShrinkToTheMinimum) {
  testing::TemporaryFolder folder("quorbelui-workbench-program");
  fs::create_directories(folder / "manager");
  fs::create_directories(folder / "application");
  // A window manager that ends before it announces itself (seen once on a
  // machine busy with other displays) is started again, up to three times.
  std::optional<ProgramRun> started;
  for (int attempt = 0; attempt < 3; ++attempt) {
    started.emplace("/usr/bin/openbox", std::vector<std::string>{}, folder / "manager");
    if (started->waitFor(gui_test::windowManagerRuns)) break;
  }
  ProgramRun& manager = *started;
  ASSERT_TRUE(gui_test::windowManagerRuns()) << manager.errors();

  ProgramRun run(builtProgram(), {}, folder / "application");
  std::optional<gui_test::SizeHints> hints;
  ASSERT_TRUE(run.waitFor([&] { return (hints = gui_test::sizeHintsOf(run.pid())).has_value(); })) << run.errors();
  // What the window manager reads: the content size to open at, and a
  // minimum whose page part is the minimum content size (the menu bar is the
  // same at both).
  EXPECT_EQ(hints->width, 1160);
  EXPECT_EQ(hints->minimumWidth, 760);
  EXPECT_EQ(hints->height - hints->minimumHeight, 800 - 600);
  run.signal(SIGTERM);
  EXPECT_EQ(run.exitStatus(), 0) << run.errors();
  manager.signal(SIGTERM);
  EXPECT_EQ(manager.exitStatus(), 0) << manager.errors();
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

constexpr const char* kConnected = "document.getElementById('connection-label')?.textContent === 'Engine connected'";

// Where the packaged page shows the element once `shown` holds, in a view of
// the window's content size on a store with the project (or none) in the
// scratch folder: measured on the same page in this process, so that a click
// can reach it in the program. With `inertIn`, the view of that name shows
// no control at that point, so that a click that comes before the element is
// shown does nothing.
std::pair<int, int> centreOf(const std::string& id, const std::string& shown,
                             const std::optional<fs::path>& project, const fs::path& scratch,
                             const std::optional<std::string>& inertIn = std::nullopt) {
  EXPECT_TRUE(gui_test::startGtk());
  MainLoopSource loopSource;
  auto store = std::make_shared<WorkbenchStore>(scratch / "state.json");
  if (project) store->addProject(*project);
  WorkbenchHost::Options options;
  options.bundle = gui_test::packagedBundle();
  options.executable = scratch / "quorbelui";
  WorkbenchHost host = WorkbenchHost::init(store, 1160, 800, std::move(options));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_container_add(GTK_CONTAINER(window), host.view->widget());
  gtk_widget_show_all(window);
  EXPECT_TRUE(gui_test::runUntil([&] {
    return gui_test::pageValue(*host.view, std::string(kConnected) + " && " + shown) == "true";
  }));
  const std::string centre = gui_test::pageValue(
      *host.view, "(r => Math.round(r.x + r.width / 2) + ' ' + Math.round(r.y + r.height / 2))"
                  "(document.getElementById('" + id + "').getBoundingClientRect())");
  std::pair<int, int> point{0, 0};
  EXPECT_EQ(std::sscanf(centre.c_str(), "\"%d %d\"", &point.first, &point.second), 2) << centre;
  if (inertIn) {
    EXPECT_EQ(gui_test::pageValue(*host.view, "document.querySelector(\"[data-view='" + *inertIn +
                                                  "']\").click(); document.elementFromPoint(" +
                                                  std::to_string(point.first) + ", " + std::to_string(point.second) +
                                                  ")?.closest('button, input, select, textarea, label, a') ?? null"),
              "null");
  }
  gtk_widget_destroy(window);
  return point;
}

std::pair<int, int> runButtonCentre(const fs::path& project, const fs::path& scratch) {
  return centreOf("run-checks", "!document.getElementById('run-checks').disabled", project, scratch);
}

// Clicks the program's window where the page shows `point`: the page fills
// the window below the menu bar.
void clickPage(const ProgramRun& run, std::pair<int, int> point) {
  if (auto window = gui_test::shownWindowOf(run.pid()))
    gui_test::clickAt(window->x + point.first, window->y + window->height - 800 + point.second);
}

// The newest run saved in the program's state file, once there is one.
std::optional<cli::ProjectCheckReport> newestSavedRun(const fs::path& stateFile) {
  if (!fs::exists(stateFile)) return std::nullopt;
  WorkbenchStore saved(stateFile);
  if (saved.history().empty()) return std::nullopt;
  return saved.history().front().report;
}

// A project runner that serves the demo scenarios: the stock program, run
// outside any project.
std::string demoRunner() {
  return "#!/bin/sh\nunset QUORBELUI_PROJECT_RUNNER_DELEGATED\ncd /\nexec '" +
         (fs::path(testing::binaryDir()) / "programs/quorbelui").string() + "' \"$@\"\n";
}

TEST(WorkbenchProgramGui, aPersonRunsTheProjectsScenarioChecksToPassAndFail) {
  testing::TemporaryFolder folder("quorbelui-workbench-program");
  const fs::path project = folder / "project";
  fs::create_directories(project / ".quorbelui");
  fs::create_directories(project / "bin");
  foundation::writeFileAtomically(project / "bin/runner", demoRunner(), 0755);
  foundation::writeFileAtomically(project / ".quorbelui/config.json", R"({"runner":"bin/runner"})");
  foundation::writeFileAtomically(project / ".quorbelui/checks.json",
                                  R"({"checks":[{"name":"Clean","kind":"scenario","scenario":"demo-clean-settings"},)"
                                  R"({"name":"Badges","kind":"scenario","scenario":"demo-overlapping-badges"}]})");
  fs::create_directories(folder / "measure");
  const auto button = runButtonCentre(project, folder / "measure");

  // Started as a person starts it: the application tree as built, the project named.
  ProgramRun run(builtProgram(), {"--project", project.string()}, folder.path());
  std::optional<cli::ProjectCheckReport> report;
  ASSERT_TRUE(run.waitFor([&] {
    if ((report = newestSavedRun(folder / "data/QuorbelUI/workbench/state.json"))) return true;
    clickPage(run, button);
    return false;
  })) << run.errors();
  std::vector<std::string> outcomes;
  for (const auto& check : report->checks) outcomes.push_back(check.name + ": " + check.status);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"Clean: pass", "Badges: fail"})) << run.errors();
  EXPECT_EQ(report->status, "fail");
  run.signal(SIGTERM);
  EXPECT_EQ(run.exitStatus(), 0) << run.errors();
}

// Whether every folder above the path lets other users pass through it.
bool reachableByOtherUsers(const fs::path& path) {
  for (fs::path at = path.parent_path(); at != at.root_path() && !at.empty(); at = at.parent_path())
    if ((fs::status(at).permissions() & fs::perms::others_exec) == fs::perms::none) return false;
  return true;
}

TEST(WorkbenchProgramGui, aPersonInstallsTheProgramsUnderATemporaryHome) {
  // Run as root, the person is an unprivileged user, who must reach the app tree.
  if (::geteuid() == 0 && !reachableByOtherUsers(builtProgram()))
    GTEST_SKIP() << "the app tree lies in a folder other users cannot pass through";
  testing::TemporaryFolder folder("quorbelui-workbench-program");
  fs::create_directories(folder / "measure");
  fs::create_directories(folder / "person");
  // A first launch opens the set-up view by itself, over the overview.
  const auto install = centreOf("setup-install", "!document.getElementById('view-setup').hidden", std::nullopt,
                                folder / "measure", "overview");

  // The person may pass through the test's private folder to their own.
  fs::permissions(folder.path(), fs::perms::others_exec, fs::perm_options::add);
  ProgramRun run(builtProgram(), {}, folder / "person", {}, true);
  const fs::path installed = folder / "person/home/.local/bin/quorbelui";
  ASSERT_TRUE(run.waitFor([&] {
    if (fs::is_symlink(installed)) return true;
    clickPage(run, install);
    return false;
  })) << run.errors();
  // The first link is the install's first step: the second link and the profile follow it.
  const fs::path profile = folder / "person/home/.zprofile";
  ASSERT_TRUE(run.waitFor([&] {
    return fs::exists(profile) && foundation::readFile(profile).find("# Added by QuorbelUI\n") != std::string::npos;
  })) << run.errors();
  const fs::path helpers = fs::path(testing::binaryDir()) / "QuorbelUI.app/Contents/Helpers";
  EXPECT_EQ(fs::read_symlink(installed), helpers / "quorbelui");
  EXPECT_EQ(fs::read_symlink(folder / "person/home/.local/bin/quorbelui-discover"), helpers / "quorbelui-discover");
  ASSERT_TRUE(run.waitFor([&] { return WorkbenchStore(folder / "person/data/QuorbelUI/workbench/state.json").setupCompleted(); }));
  run.signal(SIGTERM);
  EXPECT_EQ(run.exitStatus(), 0) << run.errors();
}

TEST(WorkbenchProgramGui, sigtermDuringAHeldRunEndsAfterTheRunIsCancelledSavedAndItsBrowserClosed) {
  testing::TemporaryFolder folder("quorbelui-workbench-program");
  testing::LoopbackHttpServer server;
  const fs::path project = folder / "project";
  gui_test::holdOneCheck(server, project);
  fs::create_directories(folder / "measure");
  fs::create_directories(folder / "tmp");
  const auto button = runButtonCentre(project, folder / "measure");

  ProgramRun run(builtProgram(), {"--project", project.string()}, folder.path(),
                 {"TMPDIR=" + (folder / "tmp").string(),
                  "QUORBELUI_WEB_BROWSER=" + gui_test::testBrowser()});
  // Until the page is connected the button is disabled and a click does nothing.
  ASSERT_TRUE(run.waitFor([&] {
    if (server.heldRequestCount() == 1) return true;
    clickPage(run, button);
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
