#include "plugin/install/plugin_records.hpp"

#include <gtest/gtest.h>

#include "plugin/install/plugin_command.hpp"
#include "testing/json_inspection.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::readText;

HarnessStatus row(bool withPaths) {
  HarnessStatus status{"grok-bot", "Grok Bot", "user", true, "remote-mac-runner-bridge", false, {}, {}, "detail"};
  if (withPaths) {
    status.configPath = "/h/.quorbelui/grok-bot/bridge-manifest.json";
    status.skillPath = "/h/.quorbelui/grok-bot/SKILL.md";
  }
  return status;
}

TEST(PluginRecordsTest, ReportsPrintKeysInByteOrderAndLeaveAbsentPathsOut) {
  StatusReport report{"1.9.0", "user", "/usr/bin/quorbelui", {row(true), row(false)}};
  EXPECT_EQ(foundation::jsonText(report),
            R"({"harnesses":[{"configPath":"/h/.quorbelui/grok-bot/bridge-manifest.json","configured":false,)"
            R"("detail":"detail","displayName":"Grok Bot","executionModel":"remote-mac-runner-bridge",)"
            R"("harness":"grok-bot","scope":"user","skillPath":"/h/.quorbelui/grok-bot/SKILL.md",)"
            R"("supportedInScope":true},{"configured":false,"detail":"detail","displayName":"Grok Bot",)"
            R"("executionModel":"remote-mac-runner-bridge","harness":"grok-bot","scope":"user",)"
            R"("supportedInScope":true}],"resolvedCommand":"/usr/bin/quorbelui","scope":"user","version":"1.9.0"})");

  InstallReport install{"1.9.0",
                        "project",
                        true,
                        "quorbelui",
                        {{"kimi",
                          "Kimi CLI",
                          "project",
                          "local-stdio-mcp",
                          {{"/p/.mcp.json", FileChangeState::unchanged}},
                          std::nullopt}}};
  EXPECT_EQ(foundation::jsonText(install),
            R"({"dryRun":true,"resolvedCommand":"quorbelui","results":[{"displayName":"Kimi CLI",)"
            R"("executionModel":"local-stdio-mcp","files":[{"path":"/p/.mcp.json","state":"unchanged"}],)"
            R"("harness":"kimi","scope":"project"}],"scope":"project","version":"1.9.0"})");
}

TEST(PluginRecordsTest, EveryReportReadsBackEqual) {
  StatusReport status{"1.9.0", "user", "/usr/bin/quorbelui", {row(true), row(false)}};
  EXPECT_EQ(readText(foundation::jsonText(status), statusReportFromJson), status);
  ExportReport exported{"1.9.0", "/tmp/b", {{"/tmp/b/plugin.json", FileChangeState::created}}};
  EXPECT_EQ(readText(foundation::jsonText(exported), exportReportFromJson), exported);
  InstallReport install{"1.9.0",
                        "user",
                        false,
                        "/q",
                        {{"grok-bot",
                          "Grok Bot",
                          "user",
                          "remote-mac-runner-bridge",
                          {{"/a", FileChangeState::updated}, {"/b", FileChangeState::created}},
                          "a note"}}};
  EXPECT_EQ(readText(foundation::jsonText(install), installReportFromJson), install);
}

TEST(PluginRecordsTest, UnknownStatesAndMissingKeysDoNotRead) {
  EXPECT_THROW(readText(R"({"path":"/a","state":"deleted"})", fileOperationFromJson), foundation::JsonError);
  EXPECT_THROW(readText(R"({"path":"/a","state":"Created"})", fileOperationFromJson), foundation::JsonError);
  EXPECT_THROW(readText(R"({"path":"/a"})", fileOperationFromJson), foundation::JsonError);
  EXPECT_THROW(readText(R"({"version":"1.9.0","scope":"user","harnesses":[]})", statusReportFromJson),
               foundation::JsonError);
}

TEST(PluginRecordsTest, ActionsAreEqualOnlyWithTheSameHarnessesInTheSameOrder) {
  using Install = PluginCommand::Install;
  PluginCommand::Action a = Install{{PluginHarness::claude, PluginHarness::zed}, PluginScope::user, false};
  PluginCommand::Action b = Install{{PluginHarness::zed, PluginHarness::claude}, PluginScope::user, false};
  PluginCommand::Action c = Install{{PluginHarness::claude, PluginHarness::zed}, PluginScope::user, false};
  PluginCommand::Action status = PluginCommand::Status{{PluginHarness::claude, PluginHarness::zed}, PluginScope::user};
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c);
  EXPECT_NE(a, status);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
