#pragma once
// The coding-agent harnesses the plug-in installer knows, and the two scopes
// it installs into.

#include <array>
#include <optional>
#include <string_view>

namespace quorbelui::cli {

enum class PluginHarness { claude, antigravity, cursor, codex, gemini, windsurf, vscode, zed, kimi, grokBot };

enum class PluginScope { user, project };

// Every harness in table order: claude first, grok-bot last.
inline constexpr std::array<PluginHarness, 10> kAllPluginHarnesses = {
    PluginHarness::claude, PluginHarness::antigravity, PluginHarness::cursor, PluginHarness::codex,
    PluginHarness::gemini, PluginHarness::windsurf,    PluginHarness::vscode, PluginHarness::zed,
    PluginHarness::kimi,   PluginHarness::grokBot};

inline constexpr std::array<PluginScope, 2> kAllPluginScopes = {PluginScope::user, PluginScope::project};

// The name on the command line and in reports ("grok-bot" for grokBot).
std::string_view rawValue(PluginHarness harness);
std::string_view displayName(PluginHarness harness);
// "local-stdio-mcp", or "remote-mac-runner-bridge" for grok-bot.
std::string_view executionModel(PluginHarness harness);
bool supportsProjectScope(PluginHarness harness);
// Exact, case-sensitive matches only.
std::optional<PluginHarness> pluginHarnessFromRawValue(std::string_view text);

std::string_view rawValue(PluginScope scope);
std::optional<PluginScope> pluginScopeFromRawValue(std::string_view text);

}  // namespace quorbelui::cli
