#include "cli/plugin/install_targets.hpp"

#include <array>

namespace quorbelui::cli {
namespace {

using How = InstallStep::How;
using Content = InstallStep::Content;
using Anchor = InstallStep::Anchor;

constexpr mode_t kPrivate = 0600;
constexpr mode_t kPublic = 0644;
constexpr std::string_view kServers = "mcpServers";

struct Row {
  PluginHarness harness;
  PluginScope scope;
  InstallStep step;
};

constexpr PluginHarness kClaude = PluginHarness::claude;
constexpr PluginHarness kAntigravity = PluginHarness::antigravity;
constexpr PluginHarness kCursor = PluginHarness::cursor;
constexpr PluginHarness kCodex = PluginHarness::codex;
constexpr PluginHarness kGemini = PluginHarness::gemini;
constexpr PluginHarness kWindsurf = PluginHarness::windsurf;
constexpr PluginHarness kVscode = PluginHarness::vscode;
constexpr PluginHarness kZed = PluginHarness::zed;
constexpr PluginHarness kKimi = PluginHarness::kimi;
constexpr PluginHarness kGrokBot = PluginHarness::grokBot;
constexpr PluginScope kUser = PluginScope::user;
constexpr PluginScope kProject = PluginScope::project;

constexpr InstallStep merge(std::string_view path, Content content, mode_t mode, std::string_view key = kServers,
                            Anchor anchor = Anchor::base) {
  return {How::merge, content, anchor, path, key, mode};
}
constexpr InstallStep text(std::string_view path, Content content) {
  return {How::text, content, Anchor::base, path, {}, kPublic};
}
constexpr InstallStep codex(mode_t mode) {
  return {How::codex, Content::codexSection, Anchor::base, ".codex/config.toml", {}, mode};
}
constexpr InstallStep bundle(std::string_view path) {
  return {How::bundle, Content::bundle, Anchor::base, path, {}, kPublic};
}

constexpr InstallStep kAntigravityUserConfig = {
    How::merge,   Content::serverEntry,
    Anchor::base, ".gemini/config/plugins/quorbelui/.antigravity-plugin/mcp_config.json",
    kServers,     kPublic,
    true};

const std::array kRows = {
    Row{kClaude, kUser, merge(".claude.json", Content::serverEntry, kPrivate)},
    Row{kClaude, kUser, text(".claude/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kClaude, kUser, bundle(".quorbelui/plugin")},
    Row{kClaude, kProject, merge(".mcp.json", Content::stdioServerEntry, kPublic)},
    Row{kClaude, kProject, text(".claude/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kAntigravity, kUser,
        text(".gemini/config/plugins/quorbelui/.antigravity-plugin/plugin.json", Content::antigravityUserManifest)},
    Row{kAntigravity, kUser, kAntigravityUserConfig},
    Row{kAntigravity, kUser, text(".gemini/config/plugins/quorbelui/rules/AGENTS.md", Content::rules)},
    Row{kAntigravity, kUser, text(".gemini/config/plugins/quorbelui/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kAntigravity, kProject, text(".agents/plugins/quorbelui/plugin.json", Content::antigravityProjectManifest)},
    Row{kAntigravity, kProject, merge(".agents/plugins/quorbelui/mcp_config.json", Content::serverEntry, kPublic)},
    Row{kAntigravity, kProject, text(".agents/plugins/quorbelui/rules/AGENTS.md", Content::rules)},
    Row{kAntigravity, kProject, text(".agents/plugins/quorbelui/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kCursor, kUser, merge(".cursor/mcp.json", Content::serverEntry, kPrivate)},
    Row{kCursor, kUser, text(".cursor/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kCursor, kUser, bundle(".cursor/plugins/quorbelui")},
    Row{kCursor, kProject, merge(".cursor/mcp.json", Content::serverEntry, kPublic)},
    Row{kCursor, kProject, text(".cursor/rules/quorbelui.mdc", Content::cursorRule)},
    Row{kCursor, kProject, text(".agents/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kCodex, kUser, codex(kPrivate)},
    Row{kCodex, kUser, text(".codex/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kCodex, kProject, codex(kPublic)},
    Row{kCodex, kProject, text(".agents/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kGemini, kUser, text(".gemini/extensions/quorbelui/gemini-extension.json", Content::geminiExtensionManifest)},
    Row{kGemini, kUser, text(".gemini/extensions/quorbelui/rules/AGENTS.md", Content::rules)},
    Row{kGemini, kUser, text(".gemini/extensions/quorbelui/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kWindsurf, kUser, merge(".codeium/windsurf/mcp_config.json", Content::serverEntry, kPrivate)},
    Row{kVscode, kUser,
        merge("Code/User/mcp.json", Content::stdioServerEntry, kPrivate, "servers", Anchor::configHome)},
    Row{kVscode, kProject, merge(".vscode/mcp.json", Content::stdioServerEntry, kPublic, "servers")},
    Row{kVscode, kProject, text(".agents/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kZed, kUser, merge("zed/settings.json", Content::zedEntry, kPrivate, "context_servers", Anchor::configHome)},
    Row{kKimi, kUser, merge(".kimi/mcp.json", Content::serverEntry, kPrivate)},
    Row{kKimi, kUser, text(".kimi/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kKimi, kProject, merge(".mcp.json", Content::stdioServerEntry, kPublic)},
    Row{kKimi, kProject, text(".agents/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kGrokBot, kUser, text(".quorbelui/grok-bot/bridge-manifest.json", Content::grokBotBridgeManifest)},
    Row{kGrokBot, kUser, text(".quorbelui/grok-bot/SKILL.md", Content::skill)},
};

}  // namespace

std::vector<InstallStep> installSteps(PluginHarness harness, PluginScope scope) {
  std::vector<InstallStep> steps;
  for (const Row& row : kRows)
    if (row.harness == harness && row.scope == scope) steps.push_back(row.step);
  return steps;
}

}  // namespace quorbelui::cli
