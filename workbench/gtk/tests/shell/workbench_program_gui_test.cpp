// The workbench program run as a child process under the test's X display:
// how it refuses to start without its page, and how it quits on a signal.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/foundation/file_io.hpp"
#include "workbench/gtk/tests/shell/program_run.hpp"
#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"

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

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
