#include "plugin/install/harness_status.hpp"

#include <array>
#include <string_view>

#include "plugin/install/codex_config.hpp"
#include "plugin/install/config_merge.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kConfigured = "configured";
constexpr std::string_view kSkillMissing = "MCP configured; skill missing";
constexpr std::string_view kCommandMissing = "MCP configured; command missing";
constexpr std::string_view kUserScopeOnly = "user-scope only; pass --scope user";
constexpr std::string_view kHarnessStatusGeminiConfiguration = ".gemini/config/mcp_config.json";

struct PathRow {
  PluginHarness harness;
  PluginScope scope;
  std::string_view config;
  // Empty for none.
  std::string_view skill;
  // Under the configuration folder rather than the base directory.
  bool inConfigHome = false;
};

constexpr PluginScope kHarnessStatusUser = PluginScope::user;
constexpr PluginScope kHarnessStatusProject = PluginScope::project;

constexpr std::array<PathRow, 16> kPaths = {{
    {PluginHarness::claude, kHarnessStatusUser, ".claude.json", ".claude/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::claude, kHarnessStatusProject, ".mcp.json", ".claude/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::antigravity, kHarnessStatusUser, ".gemini/config/plugins/quorbelui/.antigravity-plugin/plugin.json",
     ".gemini/config/plugins/quorbelui/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::antigravity, kHarnessStatusProject, ".agents/plugins/quorbelui/plugin.json",
     ".agents/plugins/quorbelui/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::cursor, kHarnessStatusUser, ".cursor/mcp.json", ".cursor/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::cursor, kHarnessStatusProject, ".cursor/mcp.json", ".agents/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::codex, kHarnessStatusUser, ".codex/config.toml", ".codex/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::codex, kHarnessStatusProject, ".codex/config.toml", ".agents/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::gemini, kHarnessStatusUser, ".gemini/extensions/quorbelui/gemini-extension.json",
     ".gemini/extensions/quorbelui/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::windsurf, kHarnessStatusUser, ".codeium/windsurf/mcp_config.json", ""},
    {PluginHarness::vscode, kHarnessStatusUser, "Code/User/mcp.json", "", true},
    {PluginHarness::vscode, kHarnessStatusProject, ".vscode/mcp.json", ".agents/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::zed, kHarnessStatusUser, "zed/settings.json", "", true},
    {PluginHarness::kimi, kHarnessStatusUser, ".kimi/mcp.json", ".kimi/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::kimi, kHarnessStatusProject, ".mcp.json", ".agents/skills/quorbelui-verify/SKILL.md"},
    {PluginHarness::grokBot, kHarnessStatusUser, ".quorbelui/grok-bot/bridge-manifest.json",
     ".quorbelui/grok-bot/SKILL.md"},
}};

bool fileExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool codexConfigured(const fs::path& config) {
  try {
    std::string text = foundation::readFile(config, kMaxConfigurationBytes);
    return foundation::isValidUtf8(text) && codexServerRegistered(text);
  } catch (const std::exception&) {
    return false;
  }
}

std::string notConfigured(PluginHarness harness, PluginScope scope) {
  return "not configured (run `quorbelui plugin install --target " + std::string(rawValue(harness)) + " --scope " +
         std::string(rawValue(scope)) + "`)";
}

}  // namespace

StatusPaths statusPaths(const PluginCommand& command, PluginHarness harness, PluginScope scope) {
  const fs::path& base = command.baseDirectory(scope);
  for (const PathRow& row : kPaths) {
    if (row.harness != harness || row.scope != scope) continue;
    StatusPaths paths{(row.inConfigHome ? command.configHome() : base) / row.config, std::nullopt};
    if (!row.skill.empty()) paths.skill = base / row.skill;
    return paths;
  }
  return {base, std::nullopt};
}

bool isConfigured(const PluginCommand& command, PluginHarness harness, const fs::path& config, PluginScope scope) {
  switch (harness) {
    case PluginHarness::claude:
    case PluginHarness::cursor:
    case PluginHarness::windsurf:
    case PluginHarness::kimi: return hasServerEntry(config, "mcpServers", "quorbelui");
    case PluginHarness::vscode: return hasServerEntry(config, "servers", "quorbelui");
    case PluginHarness::zed: return hasServerEntry(config, "context_servers", "quorbelui");
    case PluginHarness::codex: return codexConfigured(config);
    case PluginHarness::gemini:
    case PluginHarness::grokBot: return fileExists(config);
    case PluginHarness::antigravity:
      return fileExists(config) ||
             (scope == kHarnessStatusUser &&
              hasServerEntry(command.homeDirectory / kHarnessStatusGeminiConfiguration, "mcpServers", "quorbelui"));
  }
  return false;
}

HarnessStatus PluginCommand::harnessStatus(PluginHarness harness, PluginScope scope, bool commandMissing) const {
  HarnessStatus status{std::string(rawValue(harness)),
                       std::string(displayName(harness)),
                       std::string(rawValue(scope)),
                       true,
                       std::string(executionModel(harness)),
                       false,
                       std::nullopt,
                       std::nullopt,
                       {}};
  if (scope == PluginScope::project && !supportsProjectScope(harness)) {
    status.supportedInScope = false;
    status.detail = kUserScopeOnly;
    return status;
  }
  StatusPaths paths = statusPaths(*this, harness, scope);
  status.configPath = paths.config.string();
  if (paths.skill) status.skillPath = paths.skill->string();
  if (!isConfigured(*this, harness, paths.config, scope)) {
    status.detail = notConfigured(harness, scope);
  } else if (commandMissing) {
    status.detail = kCommandMissing;
  } else if (paths.skill && !fileExists(*paths.skill)) {
    status.detail = kSkillMissing;
  } else {
    status.configured = true;
    status.detail = kConfigured;
  }
  return status;
}

}  // namespace quorbelui::cli
