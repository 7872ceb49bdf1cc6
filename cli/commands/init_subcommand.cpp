#include "cli/commands/init_subcommand.hpp"

#include <filesystem>
#include <string_view>

#include "project/init/init_write_error.hpp"
#include "project/init/project_scaffolding.hpp"
#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "runtime/output/quorbel_output.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kInitCommandName = "init";
constexpr std::string_view kInitAbstract =
    "Detect stack and scaffold .quorbelui/checks.json (plus optional GitHub Actions CI).";
constexpr std::string_view kInitProjectHelp = "Project root directory (defaults to current working directory).";
constexpr std::string_view kInitURLHelp = "Web URL(s) to declare in .quorbelui/checks.json (repeatable).";
constexpr std::string_view kInitCIHelp = "Also scaffold .github/workflows/quorbelui.yml with SARIF output.";
constexpr std::string_view kInitFlowHelp = "Also scaffold a starter .quorbelui/flows/smoke.json flow spec.";
constexpr std::string_view kInitForceHelp = "Overwrite existing .quorbelui/checks.json or workflow file.";
constexpr std::string_view kInitDryRunHelp = "Preview generated config without writing files.";
constexpr std::string_view kInitPrettyHelp = "Pretty-print JSON output.";
constexpr std::string_view kInitFailedPrefix = "quorbelui init failed: ";

}  // namespace

std::filesystem::path initProjectRoot(const std::optional<std::string>& project) {
  // An empty path, like none, is the working folder.
  const bool given = project && !project->empty();
  std::filesystem::path root =
      std::filesystem::absolute(given ? std::filesystem::path(*project) : std::filesystem::current_path())
          .lexically_normal();
  if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();
  return root;
}

std::string_view QuorbelUITool::Init::commandName() const { return kInitCommandName; }
std::string_view QuorbelUITool::Init::abstract() const { return kInitAbstract; }

void QuorbelUITool::Init::declare(CommandDeclaration& declaration) {
  declaration.option("--project", project, kInitProjectHelp);
  declaration.repeatedOption("--url", url, kInitURLHelp);
  declaration.flag("--ci", ci, kInitCIHelp);
  declaration.flag("--flow", flow, kInitFlowHelp);
  declaration.flag("--force", force, kInitForceHelp);
  declaration.flag("--dry-run", dryRun, kInitDryRunHelp);
  declaration.flag("--pretty", pretty, kInitPrettyHelp);
}

int QuorbelUITool::Init::run() {
  const std::filesystem::path root = initProjectRoot(project);
  std::string document;
  try {
    document = QuorbelOutput::json(ProjectInitializer::run(root, url, ci, flow, force, dryRun), pretty);
  } catch (const std::exception& error) {
    // Files written before a later one failed stay on disk, and the report says so.
    const bool written = dynamic_cast<const InitWriteError*>(&error) != nullptr;
    const InitResult failed = ProjectInitializer::failedRun(root, url, ci, flow, dryRun, error.what(), written);
    writeToStandardError(std::string(kInitFailedPrefix) + error.what() + "\n");
    writeToStandardOutput(QuorbelOutput::json(failed, pretty));
    return rawValue(ExitCode::couldNotVerify);
  }
  writeToStandardOutput(document);
  return rawValue(ExitCode::pass);
}

}  // namespace quorbelui::cli
