// Installing the plug-in into one harness.

#include "runtime/output/release_version.hpp"
#include "plugin/install/codex_config.hpp"
#include "plugin/install/config_merge.hpp"
#include "plugin/install/install_manifests.hpp"
#include "plugin/install/install_targets.hpp"
#include "plugin/install/plugin_bundle.hpp"
#include "plugin/install/plugin_command.hpp"
#include "plugin/install/plugin_failure.hpp"
#include "plugin/install/plugin_files.hpp"

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;
using Content = InstallStep::Content;

constexpr std::string_view kClaudeNote =
    "MCP server registered in ~/.claude.json, skill installed, and marketplace bundle staged at ~/.quorbelui/plugin.";
constexpr std::string_view kAntigravityDuplicateNote =
    "Detected existing mcpServers.quorbelui in ~/.gemini/config/mcp_config.json; omitted duplicate plugin MCP entry "
    "to prevent duplicate server spawns.";
constexpr std::string_view kGrokBotNote =
    "Grok Bot runs in a cloud container without a local macOS WindowServer; bridge-manifest.json provides SSH stdio "
    "MCP tunneling and Coding Factory runner delegation.";
constexpr std::string_view kHarnessInstallationGeminiConfiguration = ".gemini/config/mcp_config.json";

JsonObject serverEntryFor(Content content, const std::string& command) {
  if (content == Content::zedEntry) return zedServerEntry(command);
  return mcpServerEntry(command, content == Content::stdioServerEntry);
}

std::string textFor(Content content, const std::string& command, bool geminiRegisters) {
  std::string_view version = ReleaseVersion::current;
  switch (content) {
    case Content::skill: return std::string(PluginBundle::skillMarkdown);
    case Content::rules: return std::string(PluginBundle::rulesMarkdown);
    case Content::cursorRule: return PluginBundle::cursorRuleMDC();
    case Content::antigravityUserManifest: return antigravityUserManifest(version, !geminiRegisters);
    case Content::antigravityProjectManifest: return antigravityProjectManifest(version);
    case Content::geminiExtensionManifest: return geminiExtensionManifest(version, command);
    case Content::grokBotBridgeManifest: return PluginBundle::grokBotBridgeManifest(version);
    default: return {};
  }
}

std::optional<std::string> noteFor(PluginHarness harness, PluginScope scope, bool geminiRegisters) {
  if (harness == PluginHarness::claude && scope == PluginScope::user) return std::string(kClaudeNote);
  if (harness == PluginHarness::antigravity && scope == PluginScope::user && geminiRegisters)
    return std::string(kAntigravityDuplicateNote);
  if (harness == PluginHarness::grokBot) return std::string(kGrokBotNote);
  return std::nullopt;
}

fs::path stepPath(const PluginCommand& command, const InstallStep& step, PluginScope scope) {
  return (step.anchor == InstallStep::Anchor::configHome ? command.configHome() : command.baseDirectory(scope)) /
         step.path;
}

}  // namespace

// A project is outside input: a link planted in it must not carry a write (or
// the read of a configuration) out of it. The user's own links in user scope
// are followed to their targets.
void PluginCommand::refuseProjectLinks(PluginHarness harness) const {
  for (const InstallStep& step : installSteps(harness, PluginScope::project))
    if (std::optional<fs::path> link = linkBelow(projectDirectory, stepPath(*this, step, PluginScope::project)))
      throw PluginFailure::linkInProject(*link);
}

HarnessInstallResult PluginCommand::installHarness(PluginHarness harness, PluginScope scope, const std::string& command,
                                                   bool dryRun) const {
  bool geminiRegisters =
      harness == PluginHarness::antigravity && scope == PluginScope::user &&
      hasServerEntry(homeDirectory / kHarnessInstallationGeminiConfiguration, "mcpServers", "quorbelui");
  HarnessInstallResult result{std::string(rawValue(harness)),
                              std::string(displayName(harness)),
                              std::string(rawValue(scope)),
                              std::string(executionModel(harness)),
                              {},
                              noteFor(harness, scope, geminiRegisters)};
  if (scope == PluginScope::project) refuseProjectLinks(harness);
  for (const InstallStep& step : installSteps(harness, scope)) {
    if (step.skippedWhenGeminiRegisters && geminiRegisters) continue;
    fs::path path = stepPath(*this, step, scope);
    switch (step.how) {
      case InstallStep::How::merge:
        result.files.push_back(
            mergeServerEntry(path, step.containerKey, serverEntryFor(step.content, command), step.mode, dryRun));
        break;
      case InstallStep::How::codex: result.files.push_back(upsertCodexConfig(path, command, step.mode, dryRun)); break;
      case InstallStep::How::text:
        result.files.push_back(writeText(textFor(step.content, command, geminiRegisters), path, dryRun));
        break;
      case InstallStep::How::bundle: {
        std::vector<FileOperation> staged = exportBundle(path, true, dryRun);
        result.files.insert(result.files.end(), staged.begin(), staged.end());
        break;
      }
    }
  }
  return result;
}

}  // namespace quorbelui::cli
