#include "cli/commands/scenario_subcommands.hpp"

#include <string_view>

#include "cli/commands/act_command.hpp"
#include "cli/commands/actions_command.hpp"
#include "cli/commands/list_command.hpp"
#include "engine/pixels/pixel_artifact.hpp"
#include "cli/commands/render_command.hpp"
#include "cli/commands/verify_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kListName = "list";
constexpr std::string_view kListAbstract = "List every scenario this tool can run.";
constexpr std::string_view kRenderName = "render";
constexpr std::string_view kRenderAbstract = "Print a scenario's semantic tree.";
constexpr std::string_view kActionsName = "actions";
constexpr std::string_view kActionsAbstract = "List which probes accept an act, and which verbs each accepts.";
constexpr std::string_view kActName = "act";
constexpr std::string_view kActAbstract = "Act on a scenario probe and print the observed step result.";
constexpr std::string_view kVerifyName = "verify";
constexpr std::string_view kVerifyAbstract = "Render a scenario, judge it, and exit on the quorbel.";

constexpr std::string_view kScenarioHelp = "Scenario name, as printed by `quorbelui list`.";
constexpr std::string_view kPixelsHelpLead = "Also capture the rendered pixels. The image is written to ";
constexpr std::string_view kPixelsHelpTail =
    "/ and its PATH is reported \u2014 never the bytes, which would dwarf the tree and cost more than the rest of the "
    "payload.";
constexpr std::string_view kScenarioColorsHelp =
    "Annotate nodes with colours sampled from the render (implies --pixels).";
constexpr std::string_view kKindHelp = "Action: tap, toggle, setText, or setSlider.";
constexpr std::string_view kProbeHelp = "Probe id, as printed by `quorbelui actions <scenario>`.";
constexpr std::string_view kTextHelp = "Required for setText. Use --text=VALUE for option-shaped text.";
constexpr std::string_view kValueHelp = "Required finite number for setSlider.";
constexpr std::string_view kActTreeHelp = "Embed the observed after-tree in the step result.";
constexpr std::string_view kScenarioPrettyHelp = "Indent the JSON and sort its keys for human reading.";
constexpr std::string_view kBaselineHelp = "Also compare against the recorded baseline.";
constexpr std::string_view kVerifyTreeHelp = "Embed the semantic tree in the quorbel.";
constexpr std::string_view kCrossValidateHelp =
    "Also reconcile against the external accessibility witness. Needs a windowed session and an Accessibility "
    "grant on the launching terminal; when it cannot run, the quorbel says so rather than passing more quietly.";

std::string pixelsHelp() {
  return std::string(kPixelsHelpLead) + std::string(PixelArtifact::directory) + std::string(kPixelsHelpTail);
}

CommandEnvironment environment() { return CommandEnvironment::standard("."); }

}  // namespace

std::string_view QuorbelUITool::List::commandName() const { return kListName; }
std::string_view QuorbelUITool::List::abstract() const { return kListAbstract; }
void QuorbelUITool::List::declare(CommandDeclaration& declaration) { formatting.declare(declaration); }
int QuorbelUITool::List::run() { return rawValue(ListCommand{}.run(environment(), formatting.pretty)); }

std::string_view QuorbelUITool::Render::commandName() const { return kRenderName; }
std::string_view QuorbelUITool::Render::abstract() const { return kRenderAbstract; }
void QuorbelUITool::Render::declare(CommandDeclaration& declaration) {
  declaration.argument("scenario", scenario, kScenarioHelp);
  declaration.flag("--pixels", pixels, pixelsHelp());
  declaration.flag("--colors", colors, kScenarioColorsHelp);
  formatting.declare(declaration);
}
int QuorbelUITool::Render::run() {
  return rawValue(RenderCommand{scenario, pixels || colors, colors}.run(environment(), formatting.pretty));
}

std::string_view QuorbelUITool::Actions::commandName() const { return kActionsName; }
std::string_view QuorbelUITool::Actions::abstract() const { return kActionsAbstract; }
void QuorbelUITool::Actions::declare(CommandDeclaration& declaration) {
  declaration.argument("scenario", scenario, kScenarioHelp);
  formatting.declare(declaration);
}
int QuorbelUITool::Actions::run() { return rawValue(ActionsCommand{scenario}.run(environment(), formatting.pretty)); }

std::string_view QuorbelUITool::Act::commandName() const { return kActName; }
std::string_view QuorbelUITool::Act::abstract() const { return kActAbstract; }
void QuorbelUITool::Act::declare(CommandDeclaration& declaration) {
  declaration.argument("scenario", scenario, kScenarioHelp);
  declaration.argument("kind", kind, kKindHelp);
  declaration.argument("probe", probe, kProbeHelp);
  declaration.option("--text", text, kTextHelp);
  declaration.option("--value", value, kValueHelp);
  declaration.flag("--include-tree", includeTree, kActTreeHelp);
  declaration.flag("--pretty", pretty, kScenarioPrettyHelp);
}
void QuorbelUITool::Act::validate() { ActCommand::check(DaemonAction{kind, probe, text, value}); }
int QuorbelUITool::Act::run() {
  return rawValue(ActCommand{scenario, DaemonAction{kind, probe, text, value}, includeTree}.run(environment(), pretty));
}

std::string_view QuorbelUITool::Verify::commandName() const { return kVerifyName; }
std::string_view QuorbelUITool::Verify::abstract() const { return kVerifyAbstract; }
void QuorbelUITool::Verify::declare(CommandDeclaration& declaration) {
  declaration.argument("scenario", scenario, kScenarioHelp);
  declaration.flag("--baseline", baseline, kBaselineHelp);
  declaration.flag("--include-tree", includeTree, kVerifyTreeHelp);
  declaration.flag("--cross-validate", crossValidate, kCrossValidateHelp);
  formatting.declare(declaration);
}
int QuorbelUITool::Verify::run() {
  return rawValue(VerifyCommand{scenario, baseline, includeTree, crossValidate}.run(environment(), formatting.pretty,
                                                                                    formatting.summary));
}

}  // namespace quorbelui::cli
