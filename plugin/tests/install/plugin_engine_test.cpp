#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin/install/plugin_command.hpp"
#include "testing/json_inspection.hpp"
#include "testing/file_fixtures.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using testing::InspectedJson;
using testing::readText;

class PluginEngineTest : public ::testing::Test {
 protected:
  PluginCommand request(PluginCommand::Action action, std::optional<std::string> command = std::nullopt,
                        bool pretty = false) const {
    return PluginCommand{std::move(action), folder_ / "home", folder_ / "project", std::move(command), {}, {}, pretty};
  }
  struct Outcome {
    ExitCode code;
    std::string out;
    std::string err;
  };
  Outcome run(const PluginCommand& command) const {
    CapturedOutput output;
    ExitCode code = command.run(output);
    return {code, output.standardOutput(), output.standardError()};
  }
  // An executable stand-in for the installed program.
  std::string program() const {
    fs::path path = folder_ / "bin/quorbelui";
    testing::writeFile(path, "#!/bin/sh\n", 0755);
    return path.string();
  }

  quorbelui::testing::TemporaryFolder folder_;
};

TEST_F(PluginEngineTest, StatusReportsEveryHarnessOrTheOnesAskedForDuplicatesIncluded) {
  Outcome all = run(request(PluginCommand::Status{{}, PluginScope::project}));
  EXPECT_EQ(all.code, ExitCode::pass);
  EXPECT_EQ(all.err, "");
  StatusReport report = readText(all.out, statusReportFromJson);
  ASSERT_EQ(report.harnesses.size(), 10u);
  EXPECT_EQ(report.harnesses.front().harness, "claude");
  EXPECT_EQ(report.harnesses.back().harness, "grok-bot");
  EXPECT_EQ(report.scope, "project");
  EXPECT_EQ(report.version, "1.9.0");
  EXPECT_THAT(all.out, ::testing::MatchesRegex("\\{[^\n]*\\}\n"));

  Outcome twice = run(request(PluginCommand::Status{{PluginHarness::cursor, PluginHarness::cursor}, PluginScope::user},
                              "/nowhere/q", true));
  StatusReport rows = readText(twice.out, statusReportFromJson);
  ASSERT_EQ(rows.harnesses.size(), 2u);
  EXPECT_EQ(rows.harnesses[0], rows.harnesses[1]);
  EXPECT_EQ(rows.resolvedCommand, "/nowhere/q") << "status only reports the command";
  EXPECT_TRUE(twice.out.starts_with("{\n  \"harnesses\": [\n"));
}

TEST_F(PluginEngineTest, InstallRefusesBeforeTouchingAnyFile) {
  struct Case {
    const char* title;
    PluginCommand::Install install;
    std::optional<std::string> command;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"no harness",
       {{}, PluginScope::user, false},
       program(),
       "quorbelui plugin: pass at least one --target <harness> or --all\n"},
      {"a user-scope harness in project scope",
       {{PluginHarness::claude, PluginHarness::zed, PluginHarness::gemini}, PluginScope::project, false},
       program(),
       "quorbelui plugin: zed (Zed) does not support --scope project; use --scope user\n"},
      {"a command path that is not UTF-8",
       {{PluginHarness::claude}, PluginScope::user, false},
       "/opt/caf\xe9/quorbelui",
       "quorbelui plugin: the command path is not valid UTF-8 text\n"},
  };
  for (const Case& c : cases) {
    Outcome outcome = run(request(c.install, c.command));
    EXPECT_EQ(outcome.code, ExitCode::couldNotVerify) << c.title;
    EXPECT_EQ(outcome.out, "") << c.title;
    EXPECT_EQ(outcome.err, c.err) << c.title;
    EXPECT_FALSE(fs::exists(folder_ / "home") || fs::exists(folder_ / "project")) << c.title;
  }
}

// A harness may be configured before the program is installed: the path is
// registered as given, and status says the command is missing until it is there.
TEST_F(PluginEngineTest, ACommandNotInstalledYetIsRegisteredAndStatusSaysItIsMissing) {
  const std::string later = (folder_ / "later/bin/quorbelui").string();
  const PluginCommand::Install install{{PluginHarness::claude}, PluginScope::user, false};
  Outcome planned = run(request(PluginCommand::Install{install.targets, install.scope, true}, later));
  ASSERT_EQ(planned.code, ExitCode::pass) << planned.err;
  EXPECT_EQ(readText(planned.out, installReportFromJson).resolvedCommand, later) << "a dry run plans it";
  EXPECT_FALSE(fs::exists(folder_ / "home"));

  Outcome installed = run(request(install, later));
  ASSERT_EQ(installed.code, ExitCode::pass) << installed.err;
  EXPECT_EQ(readText(installed.out, installReportFromJson).resolvedCommand, later);
  EXPECT_EQ(InspectedJson(foundation::readFile(folder_ / "home/.claude.json")).text("/mcpServers/quorbelui/command"),
            "\"" + later + "\"");

  auto claude = [&](std::optional<std::string> command) {
    Outcome status = run(request(PluginCommand::Status{{PluginHarness::claude}, PluginScope::user}, command));
    return readText(status.out, statusReportFromJson).harnesses.at(0);
  };
  HarnessStatus missing = claude(later);
  EXPECT_FALSE(missing.configured);
  EXPECT_EQ(missing.detail, "MCP configured; command missing");
  EXPECT_EQ(claude(folder_.path().string()).detail, "MCP configured; command missing") << "a folder";
  EXPECT_EQ(claude(std::string("quorbelui-elsewhere")).detail, "configured") << "a bare name is the harness's to find";
  testing::writeFile(later, "#!/bin/sh\n", 0755);
  HarnessStatus present = claude(later);
  EXPECT_TRUE(present.configured);
  EXPECT_EQ(present.detail, "configured");
}

TEST_F(PluginEngineTest, APlantedLinkInTheProjectStopsTheWholeRequestBeforeAnyWrite) {
  fs::create_directories(folder_ / "project/.claude");
  fs::create_symlink(folder_ / "elsewhere", folder_ / "project/.claude/skills");
  Outcome refused = run(request(
      PluginCommand::Install{{PluginHarness::cursor, PluginHarness::claude}, PluginScope::project, false}, program()));
  EXPECT_EQ(refused.code, ExitCode::couldNotVerify);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "quorbelui plugin: refusing to write through the symbolic link " +
                             (folder_ / "project/.claude/skills").string() + " inside the project; nothing was written\n");
  EXPECT_FALSE(fs::exists(folder_ / "project/.cursor")) << "not even the harness before it";
}

TEST_F(PluginEngineTest, InstallReportsEachHarnessInOrderAndStopsAtTheFirstFailure) {
  std::string command = program();
  Outcome planned =
      run(request(PluginCommand::Install{{PluginHarness::zed, PluginHarness::kimi}, PluginScope::user, true}, command));
  InstallReport report = readText(planned.out, installReportFromJson);
  EXPECT_TRUE(report.dryRun);
  EXPECT_EQ(report.resolvedCommand, command);
  ASSERT_EQ(report.results.size(), 2u);
  EXPECT_EQ(report.results[1].harness, "kimi");
  EXPECT_FALSE(fs::exists(folder_ / "home"));

  testing::writeFile(folder_ / "home/.kimi/mcp.json", "[]");
  Outcome failed = run(
      request(PluginCommand::Install{{PluginHarness::zed, PluginHarness::kimi}, PluginScope::user, false}, command));
  EXPECT_EQ(failed.code, ExitCode::couldNotVerify);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "quorbelui plugin: expected a top-level JSON object at " +
                            (folder_ / "home/.kimi/mcp.json").string() + "\n");
  EXPECT_TRUE(fs::exists(folder_ / "home/.config/zed/settings.json")) << "earlier harnesses stay installed";
}

TEST_F(PluginEngineTest, ExportReportsTheDirectoryAndItsFiles) {
  Outcome exported = run(request(PluginCommand::Export{folder_ / "bundle", false}));
  ExportReport report = readText(exported.out, exportReportFromJson);
  EXPECT_EQ(report.outputDirectory, (folder_ / "bundle").string());
  EXPECT_EQ(report.files.size(), 21u);
  testing::writeFile(folder_ / "bundle/plugin.json", "{}\n");
  Outcome refused = run(request(PluginCommand::Export{folder_ / "bundle", false}));
  EXPECT_EQ(refused.err, "quorbelui plugin: refusing to overwrite modified file " +
                             (folder_ / "bundle/plugin.json").string() + "; pass --force to replace\n");
  EXPECT_EQ(refused.out, "");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
