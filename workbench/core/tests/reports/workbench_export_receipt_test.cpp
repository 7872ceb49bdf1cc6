#include "workbench/core/reports/workbench_export_receipt.hpp"

#include <gtest/gtest.h>

#include "workbench/core/setup/workbench_setup_installer.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(WorkbenchExportReceipt, FormatWordsAndTheirFiles) {
  struct Row {
    const char* word;
    const char* file;
  };
  const Row rows[] = {{"sarif", "quorbelui-latest.sarif"},   {" markdown\n", "quorbelui-latest.md"},
                      {"MD", "quorbelui-latest.md"},         {"agent_brief", "quorbelui-repair-brief.md"},
                      {"Brief", "quorbelui-repair-brief.md"}, {"AGENT-BRIEF", "quorbelui-repair-brief.md"},
                      {"junit", nullptr},                      {"json", nullptr},
                      {"", nullptr},                           {"mark down", nullptr}};
  for (const Row& row : rows) {
    auto format = exportFormat(row.word);
    if (row.file == nullptr) {
      EXPECT_FALSE(format) << row.word;
      continue;
    }
    ASSERT_TRUE(format) << row.word;
    EXPECT_EQ(format->fileName, row.file) << row.word;
  }
}

TEST(WorkbenchExportReceipt, RecordsReadBackEqual) {
  WorkbenchExportReceipt receipt{"markdown", "/p/.quorbelui/reports/quorbelui-latest.md", 1234, true};
  EXPECT_EQ(workbenchExportReceiptFromJson(foundation::parseJson(foundation::jsonText(receipt)).root()), receipt);

  WorkbenchSetupInstaller::InstallResult result;
  result.cliPath = "/h/.local/bin/quorbelui";
  result.pathUpdated = true;
  result.connectedAgents = {"Kimi CLI", "Claude Code"};
  result.status.agents = {{"claude", "Claude Code", true, false}, {"kimi", "Kimi CLI", false, true}};
  result.status.setupCompleted = true;
  EXPECT_EQ(workbenchInstallResultFromJson(foundation::parseJson(foundation::jsonText(result)).root()), result);
  EXPECT_ANY_THROW(workbenchExportReceiptFromJson(foundation::parseJson(R"({"format":"sarif"})").root()));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
