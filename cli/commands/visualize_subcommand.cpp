#include "cli/commands/visualize_subcommand.hpp"

#include <string_view>

#include "engine/documents/tree_input.hpp"
#include "cli/commands/visualize_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kVisualizeCommandName = "visualize";
constexpr std::string_view kVisualizeAbstract =
    "Draw a semantic tree as an SVG wireframe: placements, roles, labels and colours.";
constexpr std::string_view kVisualizeDiscussion =
    "Draws from the TREE, never from a screenshot, so the same picture comes from an in-memory scenario, an AppKit "
    "runner, a live app's accessibility tree or a web DOM walk. Nodes carrying `color.background` are filled with "
    "it. With --before, added, moved, changed and removed nodes are marked, which shows what a fix changed.\n"
    "\n"
    "  quorbelui visualize --scenario demo-clean-settings --colors --out s.svg\n"
    "  quorbelui inspect --pid 123 | quorbelui visualize - --out live.svg\n"
    "  quorbelui visualize after.json --before before.json --out delta.svg";

constexpr std::string_view kVisualizeTreeHelp = "Path to a JSON semantic tree, or `-` for stdin. Omit with --scenario.";
constexpr std::string_view kVisualizeScenarioHelp = "Render this scenario in memory and draw it.";
constexpr std::string_view kVisualizeColorsHelp = "With --scenario: sample fill and text colours from the render.";
constexpr std::string_view kVisualizeBeforeHelp = "The tree before the change (path or `-`), to mark what changed.";
constexpr std::string_view kVisualizeOutHelp =
    "Write the SVG here and print its path; default writes the SVG to stdout.";
constexpr std::string_view kVisualizeTitleHelp = "Heading drawn above the wireframe.";
constexpr std::string_view kVisualizeMaxNodesHelp =
    "Stop drawing after this many nodes; the SVG says how many it left out.";
constexpr std::string_view kVisualizeNoLabelsHelp = "Draw boxes only, without text, id or role labels.";
constexpr std::string_view kVisualizePrettyHelp = "Pretty-print the --out report.";

constexpr std::string_view kExactlyOneSource = "pass a tree path (or `-`) OR --scenario, exactly one";
constexpr std::string_view kColorsNeedScenario = "--colors needs --scenario";

}  // namespace

std::string_view QuorbelUITool::Visualize::commandName() const { return kVisualizeCommandName; }
std::string_view QuorbelUITool::Visualize::abstract() const { return kVisualizeAbstract; }
std::string_view QuorbelUITool::Visualize::discussion() const { return kVisualizeDiscussion; }

void QuorbelUITool::Visualize::declare(CommandDeclaration& declaration) {
  declaration.optionalArgument("tree", tree, kVisualizeTreeHelp);
  declaration.option("--scenario", scenario, kVisualizeScenarioHelp);
  declaration.flag("--colors", colors, kVisualizeColorsHelp);
  declaration.option("--before", before, kVisualizeBeforeHelp);
  declaration.option("--out", out, kVisualizeOutHelp);
  declaration.option("--title", title, kVisualizeTitleHelp);
  declaration.integerOption("--max-nodes", maxNodes, kVisualizeMaxNodesHelp);
  declaration.flag("--no-labels", noLabels, kVisualizeNoLabelsHelp);
  declaration.flag("--pretty", pretty, kVisualizePrettyHelp);
}

void QuorbelUITool::Visualize::validate() {
  if (tree.has_value() == scenario.has_value()) throw ValidationError::invalidValue(std::string(kExactlyOneSource));
  if (colors && !scenario) throw ValidationError::invalidValue(std::string(kColorsNeedScenario));
}

int QuorbelUITool::Visualize::run() {
  VisualizeCommand::Source source = VisualizeCommand::TreeSource{tree.value_or(std::string(kStandardInputPath))};
  if (scenario) source = VisualizeCommand::ScenarioSource{*scenario, colors};
  VisualizeCommand command{std::move(source), before, out, TreeVisualizer::Options{maxNodes, !noLabels, title}};
  return rawValue(command.run(CommandEnvironment::standard("."), pretty));
}

}  // namespace quorbelui::cli
