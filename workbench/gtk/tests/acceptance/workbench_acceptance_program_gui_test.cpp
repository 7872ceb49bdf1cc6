// The workbench program in acceptance mode, as a child process: refusals
// end with one standard error line and status 2 and leave no report; a stop
// signal mid-run still ends with an "unavailable" report.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_tree.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/gtk/tests/shell/program_run.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using gui_test::builtProgram;
using gui_test::ProgramRun;

constexpr std::string_view kPrefix = "Workbench acceptance unavailable: ";

// An output root (0700) with project A (one scenario check, no runner) and
// project B (one web check with a renderer), and its configuration.
struct PreparedRun {
  testing::TemporaryFolder folder{"quorbelui-acceptance"};
  fs::path root = fs::canonical(folder.path()) / "root";
  fs::path config = root / "config.json";

  explicit PreparedRun(const std::string& extraMember = "") {
    fs::create_directories(root / "project-a/.quorbelui");
    fs::create_directories(root / "project-b/.quorbelui");
    fs::permissions(root, fs::perms::owner_all);
    std::ofstream(root / "project-a/.quorbelui/checks.json")
        << R"({"checks":[{"name":"Consumer","kind":"scenario","scenario":"consumer-settings"}]})";
    std::ofstream(root / "project-b/.quorbelui/checks.json")
        << R"({"checks":[{"name":"Rendered","kind":"web","runner":"tools/render","subject":"home"}]})";
    std::ofstream(config) << R"({"schema":1,"run_id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","output_root":")" +
                                 root.string() + R"(","project_a":")" + (root / "project-a").string() +
                                 R"(","project_b":")" + (root / "project-b").string() +
                                 R"(","fixture_url":"http://127.0.0.1:9/fixture","timeout_seconds":240)" + extraMember +
                                 "}";
  }
};

TEST(WorkbenchAcceptanceProgramGui, refusalsEndWithOneLineAndNoReport) {
  struct Case {
    const char* name;
    std::function<std::vector<std::string>(const PreparedRun&)> arguments;
    std::string extraMember;
    std::string_view error;
  };
  const Case cases[] = {
      {"the switch without a path", [](const PreparedRun&) { return std::vector<std::string>{"--acceptance-config"}; },
       "", "acceptance requires exactly one configuration path"},
      {"two paths",
       [](const PreparedRun& run) {
         return std::vector<std::string>{"--acceptance-config", run.config.string(), run.config.string()};
       },
       "", "acceptance requires exactly one configuration path"},
      {"another argument before the switch",
       [](const PreparedRun& run) {
         return std::vector<std::string>{"--project", run.root.string(), "--acceptance-config", run.config.string()};
       },
       "", "acceptance requires exactly one configuration path"},
      {"an extra key",
       [](const PreparedRun& run) {
         return std::vector<std::string>{"--acceptance-config", run.config.string()};
       },
       R"(,"extra":1)", "invalid acceptance configuration"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    PreparedRun prepared(row.extraMember);
    fs::create_directories(prepared.folder / "scratch");
    ProgramRun run(builtProgram(), row.arguments(prepared), prepared.folder / "scratch");
    EXPECT_EQ(run.exitStatus(), 2);
    EXPECT_EQ(run.errors(), std::string(kPrefix) + std::string(row.error) + "\n");
    EXPECT_FALSE(fs::exists(prepared.root / "native-report.json"));
    EXPECT_FALSE(fs::exists(prepared.root / "state.json"));
  }
}

// Project A has no runner, so its consumer run never passes and the phases
// wait there until the signal comes.
TEST(WorkbenchAcceptanceProgramGui, aStopSignalMidRunEndsUnavailableWithAReport) {
  PreparedRun prepared;
  fs::create_directories(prepared.folder / "scratch");
  ProgramRun run(builtProgram(), {"--acceptance-config", prepared.config.string()}, prepared.folder / "scratch");
  ASSERT_TRUE(run.waitFor([&] { return fs::exists(prepared.root / "motion-sample-0.json"); })) << run.errors();
  run.signal(SIGTERM);
  EXPECT_EQ(run.exitStatus(), 2);
  EXPECT_EQ(run.errors(), std::string(kPrefix) + "acceptance run cancelled\n");
  const auto report = foundation::JsonTree::parse(foundation::readFile(prepared.root / "native-report.json"));
  ASSERT_TRUE(report.isObject());
  EXPECT_EQ(report.object().size(), 17u);
  EXPECT_EQ(report.find("status")->string(), "unavailable");
  EXPECT_EQ(report.find("error")->string(), "acceptance run cancelled");
  EXPECT_EQ(*report.find("cleanup"), foundation::JsonTree(foundation::JsonTree::Object{
                                         {"bridge_shutdown_awaited", true}, {"visible_windows", 0}}));
  EXPECT_EQ((fs::status(prepared.root / "native-report.json").permissions() & fs::perms::all), fs::perms(0600));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
