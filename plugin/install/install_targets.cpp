#include "plugin/install/install_targets.hpp"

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
constexpr PluginScope kInstallTargetsUser = PluginScope::user;
constexpr PluginScope kInstallTargetsProject = PluginScope::project;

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
    Row{kClaude, kInstallTargetsUser, merge(".claude.json", Content::serverEntry, kPrivate)},
    Row{kClaude, kInstallTargetsUser, text(".claude/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kClaude, kInstallTargetsUser, bundle(".quorbelui/plugin")},
    Row{kClaude, kInstallTargetsProject, merge(".mcp.json", Content::stdioServerEntry, kPublic)},
    Row{kClaude, kInstallTargetsProject, text(".claude/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kAntigravity, kInstallTargetsUser,
        text(".gemini/config/plugins/quorbelui/.antigravity-plugin/plugin.json", Content::antigravityUserManifest)},
    Row{kAntigravity, kInstallTargetsUser, kAntigravityUserConfig},
    Row{kAntigravity, kInstallTargetsUser, text(".gemini/config/plugins/quorbelui/rules/AGENTS.md", Content::rules)},
    Row{kAntigravity, kInstallTargetsUser,
        text(".gemini/config/plugins/quorbelui/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kAntigravity, kInstallTargetsProject,
        text(".agents/plugins/quorbelui/plugin.json", Content::antigravityProjectManifest)},
    Row{kAntigravity, kInstallTargetsProject,
        merge(".agents/plugins/quorbelui/mcp_config.json", Content::serverEntry, kPublic)},
    Row{kAntigravity, kInstallTargetsProject, text(".agents/plugins/quorbelui/rules/AGENTS.md", Content::rules)},
    Row{kAntigravity, kInstallTargetsProject,
        text(".agents/plugins/quorbelui/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kCursor, kInstallTargetsUser, merge(".cursor/mcp.json", Content::serverEntry, kPrivate)},
    Row{kCursor, kInstallTargetsUser, text(".cursor/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kCursor, kInstallTargetsUser, bundle(".cursor/plugins/quorbelui")},
    Row{kCursor, kInstallTargetsProject, merge(".cursor/mcp.json", Content::serverEntry, kPublic)},
    Row{kCursor, kInstallTargetsProject, text(".cursor/rules/quorbelui.mdc", Content::cursorRule)},
    Row{kCursor, kInstallTargetsProject, text(".agents/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kCodex, kInstallTargetsUser, codex(kPrivate)},
    Row{kCodex, kInstallTargetsUser, text(".codex/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kCodex, kInstallTargetsProject, codex(kPublic)},
    Row{kCodex, kInstallTargetsProject, text(".agents/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kGemini, kInstallTargetsUser,
        text(".gemini/extensions/quorbelui/gemini-extension.json", Content::geminiExtensionManifest)},
    Row{kGemini, kInstallTargetsUser, text(".gemini/extensions/quorbelui/rules/AGENTS.md", Content::rules)},
    Row{kGemini, kInstallTargetsUser,
        text(".gemini/extensions/quorbelui/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kWindsurf, kInstallTargetsUser, merge(".codeium/windsurf/mcp_config.json", Content::serverEntry, kPrivate)},
    Row{kVscode, kInstallTargetsUser,
        merge("Code/User/mcp.json", Content::stdioServerEntry, kPrivate, "servers", Anchor::configHome)},
    Row{kVscode, kInstallTargetsProject, merge(".vscode/mcp.json", Content::stdioServerEntry, kPublic, "servers")},
    Row{kVscode, kInstallTargetsProject, text(".agents/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kZed, kInstallTargetsUser,
        merge("zed/settings.json", Content::zedEntry, kPrivate, "context_servers", Anchor::configHome)},
    Row{kKimi, kInstallTargetsUser, merge(".kimi/mcp.json", Content::serverEntry, kPrivate)},
    Row{kKimi, kInstallTargetsUser, text(".kimi/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kKimi, kInstallTargetsProject, merge(".mcp.json", Content::stdioServerEntry, kPublic)},
    Row{kKimi, kInstallTargetsProject, text(".agents/skills/quorbelui-verify/SKILL.md", Content::skill)},
    Row{kGrokBot, kInstallTargetsUser,
        text(".quorbelui/grok-bot/bridge-manifest.json", Content::grokBotBridgeManifest)},
    Row{kGrokBot, kInstallTargetsUser, text(".quorbelui/grok-bot/SKILL.md", Content::skill)},
};

}  // namespace

std::vector<InstallStep> installSteps(PluginHarness harness, PluginScope scope) {
  std::vector<InstallStep> steps;
  for (const Row& row : kRows)
    if (row.harness == harness && row.scope == scope) steps.push_back(row.step);
  return steps;
}

}  // namespace quorbelui::cli
