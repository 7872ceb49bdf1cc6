// Drives the built `quorbelui plugin` with HOME in a temporary folder.

#include <sys/stat.h>

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "plugin/install/plugin_records.hpp"
#include "testing/child_run.hpp"
#include "testing/json_inspection.hpp"
#include "testing/file_fixtures.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using testing::ChildResult;
using ::testing::HasSubstr;
using testing::modeOf;
using testing::readText;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
const std::string kEnv = "/usr/bin/env";
const std::string kDash = "/usr/bin/dash";

// Every file and folder under the folder, with its size, one per line.
std::string snapshot(const fs::path& folder) {
  std::string text;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    text += entry.path().string() + (entry.is_regular_file() ? " " + std::to_string(entry.file_size()) : "") + "\n";
  return text;
}

class PluginProcessTest : public ::testing::Test {
 protected:
  PluginProcessTest() { fs::create_directories(home()); }

  fs::path home() const { return folder_ / "home"; }

  ChildResult plugin(std::vector<std::string> arguments, const std::string& umask = "") const {
    std::vector<std::string> line = {"-i", "HOME=" + home().string(), "PATH=/usr/bin:/bin"};
    if (!umask.empty()) line.insert(line.end(), {"/bin/sh", "-c", "umask " + umask + "; exec \"$0\" \"$@\""});
    line.push_back(kProgram);
    line.push_back("plugin");
    line.insert(line.end(), arguments.begin(), arguments.end());
    return testing::runChild(kEnv, line);
  }

  quorbelui::testing::TemporaryFolder folder_;
};

TEST_F(PluginProcessTest, StatusAloneReportsTenUnconfiguredHarnesses) {
  ChildResult result = plugin({});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  StatusReport report = readText(result.out, statusReportFromJson);
  ASSERT_EQ(report.harnesses.size(), 10u);
  EXPECT_EQ(report.harnesses.front().harness, "claude");
  EXPECT_EQ(report.harnesses.back().harness, "grok-bot");
  for (const HarnessStatus& row : report.harnesses)
    EXPECT_EQ(row.detail, "not configured (run `quorbelui plugin install --target " + row.harness + " --scope user`)");
  EXPECT_EQ(snapshot(home()), "");

  ChildResult project = plugin({"--scope", "project", "--project-dir", folder_.path().string()});
  StatusReport projectReport = readText(project.out, statusReportFromJson);
  EXPECT_EQ(projectReport.scope, "project");
  EXPECT_EQ(projectReport.harnesses[0].configPath, (folder_ / ".mcp.json").string());
}

TEST_F(PluginProcessTest, InstallAllPlansThenInstallsThenFindsEverythingInPlace) {
  ChildResult planned = plugin({"install", "--all", "--dry-run", "--pretty"});
  EXPECT_EQ(planned.status, 0) << planned.err;
  InstallReport plan = readText(planned.out, installReportFromJson);
  EXPECT_TRUE(plan.dryRun);
  EXPECT_EQ(plan.results.size(), 10u);
  EXPECT_EQ(snapshot(home()), "");

  ChildResult projectPlan =
      plugin({"install", "--all", "--scope", "project", "--project-dir", (folder_ / "p").string(), "--dry-run"});
  std::string order;
  for (const HarnessInstallResult& result : readText(projectPlan.out, installReportFromJson).results)
    order += result.harness + " ";
  EXPECT_EQ(order, "claude antigravity cursor codex vscode kimi ");

  ChildResult installed = plugin({"install", "--all"});
  ASSERT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(readText(installed.out, installReportFromJson).resolvedCommand, fs::canonical(kProgram).string());
  for (const HarnessStatus& row : readText(plugin({"status"}).out, statusReportFromJson).harnesses)
    EXPECT_EQ(row.detail, "configured") << row.harness;

  for (const HarnessInstallResult& result : readText(plugin({"install", "--all"}).out, installReportFromJson).results)
    for (const FileOperation& operation : result.files)
      EXPECT_EQ(operation.state, FileChangeState::unchanged) << operation.path;

  fs::remove(home() / ".claude/skills/quorbelui-verify/SKILL.md");
  StatusReport after = readText(plugin({"status", "--target", "claude", "--pretty"}).out, statusReportFromJson);
  ASSERT_EQ(after.harnesses.size(), 1u);
  EXPECT_EQ(after.harnesses[0].detail, "MCP configured; skill missing");
}

TEST_F(PluginProcessTest, RefusalsWriteNothing) {
  fs::path cursor = home() / ".cursor/mcp.json";
  const std::string commented = "{\n  // my servers\n  \"mcpServers\": {}\n}\n";
  testing::writeFile(cursor, commented);
  fs::path kimi = home() / ".kimi/mcp.json";
  const std::string latin1 = "{\"keep\": \"caf\xe9\", \"mcpServers\": {}}\n";
  testing::writeFile(kimi, latin1);
  std::string before = snapshot(home());
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"install"}, "pass at least one --target <harness> or --all"},
      {{"install", "--target", "claude", "--all"}, "pass --target or --all, not both"},
      {{"install", "--target", "zed", "--scope", "project"},
       "quorbelui plugin: zed (Zed) does not support --scope project; use --scope user\n"},
      {{"install", "--target", "Claude"}, "Claude"},
      {{"install", "--target", "claude", "--scope", "global"}, "global"},
      {{"install", "--target", "cursor"},
       "quorbelui plugin: cannot parse existing JSON at " + cursor.string() +
           " (comments or trailing commas are refused rather than overwritten)\n"},
      {{"install", "--target", "kimi"},
       "quorbelui plugin: cannot parse existing JSON at " + kimi.string() +
           " (comments or trailing commas are refused rather than overwritten)\n"},
      {{"export"}, "--out"},
      {{"Claude"}, "Claude"},
  };
  for (const Case& c : cases) {
    ChildResult result = plugin(c.arguments);
    std::string line = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(result.status, 2) << line;
    EXPECT_EQ(result.out, "") << line;
    EXPECT_THAT(result.err, HasSubstr(c.err)) << line;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n') >= 1, true) << line;
  }
  EXPECT_EQ(snapshot(home()), before);
  EXPECT_EQ(foundation::readFile(cursor), commented);
  EXPECT_EQ(foundation::readFile(kimi), latin1);
}

TEST_F(PluginProcessTest, ExportWritesExactModesUnderAnyUmaskAndGuardsEdits) {
  for (const std::string umask : {"077", "000"}) {
    fs::path out = folder_ / ("bundle-" + umask);
    ChildResult first = plugin({"export", "--out", out.string()}, umask);
    ASSERT_EQ(first.status, 0) << first.err;
    ExportReport report = readText(first.out, exportReportFromJson);
    EXPECT_EQ(report.outputDirectory, out.string());
    for (const FileOperation& operation : report.files) {
      EXPECT_EQ(operation.state, FileChangeState::created);
      EXPECT_EQ(modeOf(operation.path), operation.path.ends_with(".sh") ? 0755u : 0644u) << operation.path;
    }
    for (const FileOperation& operation :
         readText(plugin({"export", "--out", out.string()}, umask).out, exportReportFromJson).files)
      EXPECT_EQ(operation.state, FileChangeState::unchanged);
  }
  fs::path edited = folder_ / "bundle-077/glama.json";
  testing::writeFile(edited, "{}\n");
  ChildResult refused = plugin({"export", "--out", (folder_ / "bundle-077").string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "quorbelui plugin: refusing to overwrite modified file " + edited.string() + "; pass --force to replace\n");
  ChildResult forced = plugin({"export", "--out", (folder_ / "bundle-077").string(), "--force"});
  EXPECT_EQ(readText(forced.out, exportReportFromJson).files[11].state, FileChangeState::updated);
}

TEST_F(PluginProcessTest, TheLauncherFindsTheProgramUnderDash) {
  ASSERT_EQ(plugin({"export", "--out", (folder_ / "b").string()}).status, 0);
  std::string launcher = (folder_ / "b/bin/quorbelui-mcp.sh").string();
  auto stub = [&](const fs::path& path) {
    testing::writeFile(path, "#!/bin/sh\necho \"$0 $*\"\n", 0755);
    return path.string();
  };
  std::string named = stub(folder_ / "named/quorbelui");
  std::string rooted = stub(folder_ / "root/usr/bin/quorbelui");
  auto launch = [&](std::vector<std::string> environment) {
    std::vector<std::string> line = {"-i", "HOME=" + home().string(), "PATH=/nonexistent"};
    line.insert(line.end(), environment.begin(), environment.end());
    line.insert(line.end(), {kDash, launcher, "--read-only", "two words"});
    return testing::runChild(kEnv, line);
  };

  ChildResult direct = launch({"QUORBELUI_BIN=" + named, "QUORBELUI_SEARCH_ROOT=" + (folder_ / "root").string()});
  EXPECT_EQ(direct.status, 0) << direct.err;
  EXPECT_EQ(direct.out, named + " mcp --read-only two words\n");

  ChildResult searched =
      launch({"QUORBELUI_BIN=" + (folder_ / "none").string(), "QUORBELUI_SEARCH_ROOT=" + (folder_ / "root").string()});
  EXPECT_EQ(searched.out, rooted + " mcp --read-only two words\n");

  ChildResult missing = launch({});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_THAT(missing.err, ::testing::StartsWith("quorbelui: binary not found. "));
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1);
}

TEST_F(PluginProcessTest, HelpDescribesTheGroup) {
  ChildResult help = plugin({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, quorbelui::testing::MatchesGolden("cli/tests/fixtures/help/plugin.txt"));
  ChildResult install = plugin({"install", "--help"});
  EXPECT_THAT(install.out,
              HasSubstr("(values: claude, antigravity, cursor, codex, gemini, windsurf, vscode, zed, kimi, "
                        "grok-bot)"));
  EXPECT_THAT(install.out, HasSubstr("(values: user, project; default: user)"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
