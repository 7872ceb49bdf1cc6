#include "plugin/install/plugin_harness.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kLocalStdio = "local-stdio-mcp";
constexpr std::string_view kRemoteBridge = "remote-mac-runner-bridge";

struct HarnessRow {
  std::string_view rawValue;
  std::string_view displayName;
  std::string_view executionModel;
  bool supportsProjectScope;
};

// In the order of PluginHarness.
constexpr std::array<HarnessRow, 10> kHarnesses = {{
    {"claude", "Claude Code", kLocalStdio, true},
    {"antigravity", "Antigravity", kLocalStdio, true},
    {"cursor", "Cursor", kLocalStdio, true},
    {"codex", "Codex", kLocalStdio, true},
    {"gemini", "Gemini CLI", kLocalStdio, false},
    {"windsurf", "Windsurf", kLocalStdio, false},
    {"vscode", "VS Code", kLocalStdio, true},
    {"zed", "Zed", kLocalStdio, false},
    {"kimi", "Kimi CLI", kLocalStdio, true},
    {"grok-bot", "Grok Bot", kRemoteBridge, false},
}};

constexpr std::array<std::string_view, 2> kScopes = {"user", "project"};

const HarnessRow& row(PluginHarness harness) { return kHarnesses[static_cast<std::size_t>(harness)]; }

}  // namespace

std::string_view rawValue(PluginHarness harness) { return row(harness).rawValue; }
std::string_view displayName(PluginHarness harness) { return row(harness).displayName; }
std::string_view executionModel(PluginHarness harness) { return row(harness).executionModel; }
bool supportsProjectScope(PluginHarness harness) { return row(harness).supportsProjectScope; }

std::optional<PluginHarness> pluginHarnessFromRawValue(std::string_view text) {
  for (PluginHarness harness : kAllPluginHarnesses)
    if (rawValue(harness) == text) return harness;
  return std::nullopt;
}

std::string_view rawValue(PluginScope scope) { return kScopes[static_cast<std::size_t>(scope)]; }

std::optional<PluginScope> pluginScopeFromRawValue(std::string_view text) {
  for (PluginScope scope : kAllPluginScopes)
    if (rawValue(scope) == text) return scope;
  return std::nullopt;
}

}  // namespace quorbelui::cli
