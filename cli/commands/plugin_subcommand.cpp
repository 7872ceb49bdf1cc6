#include "cli/commands/plugin_subcommand.hpp"

#include <filesystem>
#include <map>

#include <unistd.h>

#include "runtime/output/output_sink.hpp"
#include "plugin/install/plugin_command.hpp"
#include "runtime/environment/home_folder.hpp"
#include "platform/foundation/process_environment.hpp"

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPluginCommandName = "plugin";
constexpr std::string_view kPluginAbstract = "Inspect, install, or export the multi-harness QuorbelUI agent plugin.";
constexpr std::string_view kPluginDiscussion =
    "Configures QuorbelUI's MCP server (`quorbelui mcp`), Agent Skill (`SKILL.md`),\n"
    "and verification rules (`AGENTS.md`) across Claude Code, Antigravity, Cursor,\n"
    "Codex, Gemini CLI, Windsurf, VS Code, Zed, Kimi CLI, and Grok Bot.\n"
    "\n"
    "  quorbelui plugin status --pretty\n"
    "  quorbelui plugin install --target claude --target cursor --target codex --pretty\n"
    "  quorbelui plugin install --all --dry-run --pretty\n"
    "  quorbelui plugin export --out ./quorbelui-plugin";
constexpr std::string_view kPluginDefaultSubcommand = "status";

constexpr std::string_view kStatusAbstract =
    "Report QuorbelUI plugin and MCP configuration status across coding agents.";
constexpr std::string_view kInstallAbstract =
    "Install QuorbelUI's MCP config, skill, and rules into one or more coding agents.";
constexpr std::string_view kExportAbstract =
    "Write the standalone multi-harness plugin bundle (Claude, Antigravity, Cursor, Gemini, Devin) to a directory.";

constexpr std::string_view kStatusTargetHelp = "Agent harness to inspect (repeatable). Omit to inspect all.";
constexpr std::string_view kInstallTargetHelp =
    "Agent harness: claude, antigravity, cursor, codex, gemini, windsurf, vscode, zed, kimi, grok-bot (repeatable).";
constexpr std::string_view kAllHelp = "Install across every supported harness for the selected scope.";
constexpr std::string_view kScopeHelp = "user (default) or project.";
constexpr std::string_view kProjectDirHelp = "Project root when --scope project is used.";
constexpr std::string_view kStatusCommandHelp = "Explicit quorbelui executable path override.";
constexpr std::string_view kInstallCommandHelp = "Explicit quorbelui executable path to register.";
constexpr std::string_view kDryRunHelp = "Compute planned file changes without writing to disk.";
constexpr std::string_view kPluginPrettyHelp = "Indent JSON output for human reading.";
constexpr std::string_view kOutHelp = "Destination directory for the exported plugin bundle.";
constexpr std::string_view kForceHelp = "Overwrite existing files when their contents differ.";

constexpr std::string_view kPluginNoTargets = "pass at least one --target <harness> or --all";
constexpr std::string_view kTargetsAndAll = "pass --target or --all, not both";

constexpr std::string_view kHomeVariable = "HOME";
constexpr std::string_view kRunningBinary = "/proc/self/exe";

std::vector<std::string_view> harnessNames() {
  std::vector<std::string_view> names;
  for (PluginHarness harness : kAllPluginHarnesses) names.push_back(rawValue(harness));
  return names;
}

std::vector<std::string_view> scopeNames() {
  std::vector<std::string_view> names;
  for (PluginScope scope : kAllPluginScopes) names.push_back(rawValue(scope));
  return names;
}

// The parser has accepted only raw names.
std::vector<PluginHarness> harnesses(const std::vector<std::string>& names) {
  std::vector<PluginHarness> list;
  for (const std::string& name : names) list.push_back(*pluginHarnessFromRawValue(name));
  return list;
}

fs::path homeDirectory(const std::map<std::string, std::string>& environment) {
  auto home = environment.find(std::string(kHomeVariable));
  return userHome(home != environment.end() ? std::optional<std::string_view>(home->second) : std::nullopt);
}

fs::path absoluteOrCurrent(const std::optional<std::string>& path) {
  return path ? fs::absolute(*path) : fs::current_path();
}

int runPlugin(PluginCommand::Action action, const std::optional<std::string>& projectDir,
              const std::optional<std::string>& command, bool pretty) {
  std::map<std::string, std::string> environment = foundation::processEnvironment();
  PluginCommand request{std::move(action),
                        homeDirectory(environment),
                        absoluteOrCurrent(projectDir),
                        command,
                        environment,
                        fs::path(kRunningBinary),
                        pretty};
  StandardOutput output;
  return rawValue(request.run(output));
}

}  // namespace

QuorbelUITool::Plugin::Plugin()
    : status_(std::make_unique<Status>()), install_(std::make_unique<Install>()), export_(std::make_unique<Export>()) {}
QuorbelUITool::Plugin::~Plugin() = default;

std::string_view QuorbelUITool::Plugin::commandName() const { return kPluginCommandName; }
std::string_view QuorbelUITool::Plugin::abstract() const { return kPluginAbstract; }
std::string_view QuorbelUITool::Plugin::discussion() const { return kPluginDiscussion; }
void QuorbelUITool::Plugin::declare(CommandDeclaration&) {}
int QuorbelUITool::Plugin::run() { return rawValue(ExitCode::couldNotVerify); }
std::vector<Subcommand*> QuorbelUITool::Plugin::subcommands() { return {status_.get(), install_.get(), export_.get()}; }
std::string_view QuorbelUITool::Plugin::defaultSubcommand() const { return kPluginDefaultSubcommand; }

std::string_view QuorbelUITool::Plugin::Status::commandName() const { return "status"; }
std::string_view QuorbelUITool::Plugin::Status::abstract() const { return kStatusAbstract; }

void QuorbelUITool::Plugin::Status::declare(CommandDeclaration& declaration) {
  declaration.repeatedChoiceOption("--target", targets, harnessNames(), kStatusTargetHelp);
  declaration.choiceOption("--scope", scope, scopeNames(), kScopeHelp);
  declaration.option("--project-dir", projectDir, kProjectDirHelp);
  declaration.option("--command", command, kStatusCommandHelp);
  declaration.flag("--pretty", pretty, kPluginPrettyHelp);
}

int QuorbelUITool::Plugin::Status::run() {
  return runPlugin(PluginCommand::Status{harnesses(targets), *pluginScopeFromRawValue(scope)}, projectDir, command,
                   pretty);
}

std::string_view QuorbelUITool::Plugin::Install::commandName() const { return "install"; }
std::string_view QuorbelUITool::Plugin::Install::abstract() const { return kInstallAbstract; }

void QuorbelUITool::Plugin::Install::declare(CommandDeclaration& declaration) {
  declaration.repeatedChoiceOption("--target", targets, harnessNames(), kInstallTargetHelp);
  declaration.flag("--all", all, kAllHelp);
  declaration.choiceOption("--scope", scope, scopeNames(), kScopeHelp);
  declaration.option("--project-dir", projectDir, kProjectDirHelp);
  declaration.option("--command", command, kInstallCommandHelp);
  declaration.flag("--dry-run", dryRun, kDryRunHelp);
  declaration.flag("--pretty", pretty, kPluginPrettyHelp);
}

void QuorbelUITool::Plugin::Install::validate() {
  if (!all && targets.empty()) throw ValidationError::invalidValue(std::string(kPluginNoTargets));
  if (all && !targets.empty()) throw ValidationError::invalidValue(std::string(kTargetsAndAll));
}

int QuorbelUITool::Plugin::Install::run() {
  PluginScope chosenScope = *pluginScopeFromRawValue(scope);
  std::vector<PluginHarness> list = harnesses(targets);
  if (all)
    for (PluginHarness harness : kAllPluginHarnesses)
      if (chosenScope == PluginScope::user || supportsProjectScope(harness)) list.push_back(harness);
  return runPlugin(PluginCommand::Install{list, chosenScope, dryRun}, projectDir, command, pretty);
}

std::string_view QuorbelUITool::Plugin::Export::commandName() const { return "export"; }
std::string_view QuorbelUITool::Plugin::Export::abstract() const { return kExportAbstract; }

void QuorbelUITool::Plugin::Export::declare(CommandDeclaration& declaration) {
  declaration.requiredOption("--out", out, kOutHelp);
  declaration.flag("--force", force, kForceHelp);
  declaration.flag("--pretty", pretty, kPluginPrettyHelp);
}

int QuorbelUITool::Plugin::Export::run() {
  return runPlugin(PluginCommand::Export{fs::absolute(out), force}, std::nullopt, std::nullopt, pretty);
}

}  // namespace quorbelui::cli
