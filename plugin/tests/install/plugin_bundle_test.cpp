#include "plugin/install/plugin_bundle.hpp"

#include <gtest/gtest.h>

#include "plugin/install/plugin_settings.hpp"
#include "testing/json_inspection.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::InspectedJson;

std::vector<PluginBundle::Entry> bundle() { return PluginBundle::files("1.9.0"); }

TEST(PluginBundleTest, HoldsTwentyOneFilesWithSharedTextsSharedExactly) {
  std::vector<PluginBundle::Entry> files = bundle();
  ASSERT_EQ(files.size(), 21u);
  EXPECT_EQ(files[0].relativePath, "plugin.json");
  EXPECT_EQ(files[20].relativePath, "skills/quorbelui-verify/SKILL.md");
  EXPECT_EQ(files[2].contents, files[3].contents);
  EXPECT_EQ(files[2].contents, files[14].contents);
  EXPECT_EQ(files[17].contents, files[18].contents);
  EXPECT_TRUE(files[19].contents.ends_with(files[17].contents));
  EXPECT_TRUE(files[19].contents.starts_with("---\ndescription: QuorbelUI deterministic UI verification"));
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(files[i].executable, i == 16) << files[i].relativePath;
}

TEST(PluginBundleTest, EveryJsonFileParsesAndEndsWithOneClosingBraceLine) {
  std::vector<PluginBundle::Entry> files = bundle();
  files.push_back({"bridge-manifest.json", PluginBundle::grokBotBridgeManifest("1.9.0"), false});
  int json = 0;
  for (const PluginBundle::Entry& entry : files) {
    if (!entry.relativePath.ends_with(".json")) continue;
    ++json;
    EXPECT_NO_THROW(InspectedJson{entry.contents}) << entry.relativePath;
    EXPECT_TRUE(entry.contents.ends_with("}\n") && !entry.contents.ends_with("\n}\n\n")) << entry.relativePath;
  }
  EXPECT_EQ(json, 16);
}

TEST(PluginBundleTest, RegistrationsRunTheLauncherOrTheProgram) {
  std::vector<PluginBundle::Entry> files = bundle();
  EXPECT_EQ(InspectedJson(files[2].contents).text("/mcpServers/quorbelui"),
            R"({"args":[],"command":"./bin/quorbelui-mcp.sh","type":"stdio"})");
  EXPECT_EQ(InspectedJson(files[13].contents).text("/mcpServers/quorbelui/command"),
            R"("${CLAUDE_PLUGIN_ROOT}/bin/quorbelui-mcp.sh")");
  EXPECT_EQ(InspectedJson(files[9].contents).text("/servers/quorbelui"),
            R"({"args":["mcp"],"command":"quorbelui","type":"stdio"})");
  InspectedJson manifest(files[12].contents);
  EXPECT_EQ(manifest.text("/install/0/platforms"), R"(["linux"])");
  std::string pinned = std::string(PluginSettings::packageReference) + "@1.9.0";
  EXPECT_EQ(manifest.text("/install/1/args"), "[\"-y\",\"" + pinned + "\"]");
  EXPECT_NE(files[15].contents.find("['-y', '" + pinned + "', '--read-only']"), std::string::npos);
  EXPECT_NE(files[15].contents.find(": ['-y', '" + pinned + "'] })\n"), std::string::npos);
  EXPECT_EQ(manifest.text("/version"), "\"0.1\"");
  EXPECT_EQ(InspectedJson(files[5].contents).text("/metadata/version"), "\"1.9.0\"");
}

TEST(PluginBundleTest, TextsCountThirtySixToolsAndBridgeQuotesItsDelegation) {
  EXPECT_NE(std::string(PluginBundle::description).find("(36 MCP tools)"), std::string::npos);
  EXPECT_NE(std::string(PluginBundle::skillMarkdown).find("QuorbelUI's 36 MCP tools and CLI"), std::string::npos);
  EXPECT_NE(std::string(PluginBundle::skillMarkdown).find("## Choosing the Right Surface (36 MCP Tools)"),
            std::string::npos);
  EXPECT_EQ(std::string(PluginBundle::skillMarkdown).find("35"), std::string::npos);
  EXPECT_NE(
      PluginBundle::grokBotBridgeManifest("2.0").find(
          R"("delegationCommand": "cf-ctl delegate --to coding-factory --task \"Run quorbelui check / verify\"")"),
      std::string::npos);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
