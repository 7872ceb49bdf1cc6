// The agent side of the setup: which harnesses are offered and detected,
// which are configured, and connecting the chosen ones through the plug-in
// installer in process.

#include <map>

#include "runtime/output/output_sink.hpp"
#include "plugin/install/plugin_command.hpp"
#include "workbench/core/setup/workbench_setup_error.hpp"
#include "workbench/core/setup/workbench_setup_installer.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;
using cli::PluginHarness;

namespace {

// Where a harness shows itself: folders and files under the home folder (or
// the configuration home), then applications in the applications folder.
struct AgentTraces {
  PluginHarness harness;
  std::vector<std::string_view> homePaths;
  std::vector<std::string_view> configPaths;
  std::vector<std::string_view> applications;
};

const std::vector<AgentTraces>& agentTable() {
  static const std::vector<AgentTraces> kTable{
      {PluginHarness::claude, {".claude", ".claude.json"}, {}, {"Claude.app"}},
      {PluginHarness::cursor, {".cursor"}, {}, {"Cursor.app"}},
      {PluginHarness::codex, {".codex"}, {}, {"Codex.app", "Xcode.app"}},
      {PluginHarness::antigravity, {".gemini/antigravity", ".gemini/config"}, {}, {"Antigravity.app"}},
      {PluginHarness::gemini, {".gemini"}, {}, {}},
      {PluginHarness::windsurf, {".codeium/windsurf"}, {}, {"Windsurf.app"}},
      {PluginHarness::vscode, {}, {"Code"}, {"Visual Studio Code.app"}},
      {PluginHarness::zed, {".config/zed"}, {}, {"Zed.app"}},
      {PluginHarness::kimi, {".kimi"}, {}, {}},
  };
  return kTable;
}

bool pathExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace

const std::vector<PluginHarness>& WorkbenchSetupInstaller::localHarnesses() {
  static const std::vector<PluginHarness> kHarnesses = [] {
    std::vector<PluginHarness> harnesses;
    for (const AgentTraces& row : agentTable()) harnesses.push_back(row.harness);
    return harnesses;
  }();
  return kHarnesses;
}

const std::vector<PluginHarness>& WorkbenchSetupInstaller::defaultTargets() {
  static const std::vector<PluginHarness> kDefaults{PluginHarness::claude, PluginHarness::cursor, PluginHarness::codex,
                                                    PluginHarness::antigravity, PluginHarness::vscode};
  return kDefaults;
}

bool WorkbenchSetupInstaller::isDetected(PluginHarness harness) const {
  for (const AgentTraces& row : agentTable()) {
    if (row.harness != harness) continue;
    cli::PluginCommand command{cli::PluginCommand::Status{}, home_, home_, std::nullopt, environment_, std::nullopt, false};
    for (std::string_view path : row.homePaths)
      if (pathExists(home_ / path)) return true;
    for (std::string_view path : row.configPaths)
      if (pathExists(command.configHome() / path)) return true;
    for (std::string_view application : row.applications)
      if (pathExists(applications_ / application)) return true;
  }
  return false;
}

std::vector<WorkbenchSetupInstaller::AgentItem> WorkbenchSetupInstaller::listAgents(
    const std::string& commandPath) const {
  cli::PluginCommand command{cli::PluginCommand::Status{localHarnesses(), cli::PluginScope::user},
                             home_,
                             home_,
                             commandPath,
                             environment_,
                             fs::path(commandPath),
                             false};
  std::map<std::string, bool> configured;
  cli::CapturedOutput output;
  if (command.run(output) == cli::ExitCode::pass) {
    try {
      foundation::JsonDocument document = foundation::parseJson(output.standardOutput());
      for (const auto& status : cli::statusReportFromJson(document.root(), {}).harnesses)
        configured[status.harness] = status.configured;
    } catch (const std::exception&) {
      configured.clear();
    }
  }
  std::vector<AgentItem> agents;
  for (PluginHarness harness : localHarnesses()) {
    std::string id(cli::rawValue(harness));
    auto found = configured.find(id);
    agents.push_back({id, std::string(cli::displayName(harness)), isDetected(harness),
                      found != configured.end() && found->second});
  }
  return agents;
}

std::vector<PluginHarness> WorkbenchSetupInstaller::resolveTargets(
    const std::optional<std::vector<std::string>>& targetIDs) const {
  const auto& offered = localHarnesses();
  std::vector<PluginHarness> targets;
  if (targetIDs) {
    for (const std::string& id : *targetIDs) {
      auto harness = cli::pluginHarnessFromRawValue(id);
      if (!harness || std::find(offered.begin(), offered.end(), *harness) == offered.end()) continue;
      if (std::find(targets.begin(), targets.end(), *harness) == targets.end()) targets.push_back(*harness);
    }
    return targets;
  }
  for (PluginHarness harness : offered)
    if (isDetected(harness)) targets.push_back(harness);
  return targets.empty() ? defaultTargets() : targets;
}

void WorkbenchSetupInstaller::connectAgents(const std::vector<PluginHarness>& targets,
                                            const std::string& commandPath) const {
  cli::PluginCommand command{cli::PluginCommand::Install{targets, cli::PluginScope::user, false},
                             home_,
                             home_,
                             commandPath,
                             environment_,
                             fs::path(commandPath),
                             false};
  cli::CapturedOutput output;
  if (command.run(output) != cli::ExitCode::pass) throw WorkbenchSetupError::pluginInstallFailed();
}

}  // namespace quorbelui::workbench
