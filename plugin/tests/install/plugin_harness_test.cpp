#include "plugin/install/plugin_harness.hpp"

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(PluginHarnessTest, RawValuesReadBackAndNothingElseIsAccepted) {
  for (PluginHarness harness : kAllPluginHarnesses) EXPECT_EQ(pluginHarnessFromRawValue(rawValue(harness)), harness);
  EXPECT_EQ(rawValue(PluginHarness::grokBot), "grok-bot");
  for (const char* refused : {"grokBot", "Claude", " claude", "claude ", "Claude Code", "VS Code", ""})
    EXPECT_FALSE(pluginHarnessFromRawValue(refused)) << refused;
  EXPECT_EQ(pluginScopeFromRawValue("user"), PluginScope::user);
  EXPECT_EQ(pluginScopeFromRawValue("project"), PluginScope::project);
  for (const char* refused : {"User", "global", "projects", ""}) EXPECT_FALSE(pluginScopeFromRawValue(refused));
}

TEST(PluginHarnessTest, OnlyFourHarnessesAreUserScopeOnlyAndOnlyGrokBotIsRemote) {
  EXPECT_EQ(kAllPluginHarnesses.front(), PluginHarness::claude);
  EXPECT_EQ(kAllPluginHarnesses.back(), PluginHarness::grokBot);
  std::string userOnly;
  for (PluginHarness harness : kAllPluginHarnesses) {
    if (!supportsProjectScope(harness)) userOnly += std::string(rawValue(harness)) + " ";
    EXPECT_EQ(executionModel(harness),
              harness == PluginHarness::grokBot ? "remote-mac-runner-bridge" : "local-stdio-mcp");
  }
  EXPECT_EQ(userOnly, "gemini windsurf zed grok-bot ");
  EXPECT_EQ(displayName(PluginHarness::gemini), "Gemini CLI");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
