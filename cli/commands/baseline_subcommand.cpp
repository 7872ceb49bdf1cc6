#include "cli/commands/baseline_subcommand.hpp"

#include <string_view>

#include "cli/commands/baseline_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kBaselineCommandName = "baseline";
constexpr std::string_view kBaselineAbstract = "Show or accept baseline drift.";
constexpr std::string_view kBaselineDiscussion =
    "`baseline <name> --update` REPLACES the record of what a screen should\n"
    "look like, so it refuses without --accept once a baseline\n"
    "exists, prints the delta it is about to accept, and logs the\n"
    "superseded content's hash to logs/baseline-audit.log.";
constexpr std::string_view kBaselineScenarioHelp = "Scenario name, or with --tree the name to file the baseline under.";
constexpr std::string_view kBaselineTreeHelp =
    "Compare or record THIS tree instead of rendering a scenario: a JSON tree file or `-` for stdin, from any UI "
    "(`inspect --pid`, `web render`, an AppKit runner).";
constexpr std::string_view kUpdateHelp = "Record the current render (or --tree) as the new baseline.";
constexpr std::string_view kAcceptHelp = "Confirm a destructive baseline replacement.";

}  // namespace

std::string_view QuorbelUITool::Baseline::commandName() const { return kBaselineCommandName; }
std::string_view QuorbelUITool::Baseline::abstract() const { return kBaselineAbstract; }
std::string_view QuorbelUITool::Baseline::discussion() const { return kBaselineDiscussion; }

void QuorbelUITool::Baseline::declare(CommandDeclaration& declaration) {
  declaration.argument("scenario", scenario, kBaselineScenarioHelp);
  declaration.option("--tree", tree, kBaselineTreeHelp);
  declaration.flag("--update", update, kUpdateHelp);
  declaration.flag("--accept", accept, kAcceptHelp);
  formatting.declare(declaration);
}

int QuorbelUITool::Baseline::run() {
  const BaselineCommand::Mode mode = update ? BaselineCommand::Mode::update(accept) : BaselineCommand::Mode::diff();
  return rawValue(BaselineCommand{scenario, mode, tree}.run(CommandEnvironment::standard("."), formatting.pretty));
}

}  // namespace quorbelui::cli
