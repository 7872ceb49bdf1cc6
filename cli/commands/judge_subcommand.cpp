#include "cli/commands/judge_subcommand.hpp"

#include <string_view>

#include "runtime/output/command_runner.hpp"
#include "cli/commands/judge_command.hpp"
#include "cli/commands/live_judge_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kJudgeCommandName = "judge";
constexpr std::string_view kJudgeAbstract = "Judge a semantic tree you supply \u2014 any language, any renderer.";
constexpr std::string_view kJudgeDiscussion =
    "Every other verb renders SwiftUI first, which limits this tool to\n"
    "Swift UI. The rule engine never had that limit: it imports only\n"
    "Foundation, so it can judge a tree produced by a DOM walk, a\n"
    "Flutter semantics dump, a Compose hierarchy or an accessibility\n"
    "scrape.\n"
    "\n"
    "It does NOT render non-Swift UI. Producing the tree is the\n"
    "caller's job; `judge` reads what you send and applies the same\n"
    "rules `verify` applies. Exit 1 means the UI failed, exit 2 means\n"
    "the tree could not be read \u2014 the two are never conflated.\n"
    "\n"
    "The tree shape is a JSON `SemanticNode`; see docs/tree-contract.md.\n"
    "\n"
    "Or judge a RUNNING app with no adoption at all \u2014 its live\n"
    "accessibility tree, optionally with sampled colours:\n"
    "\n"
    "  quorbelui judge --pid 123 --colors\n"
    "  quorbelui inspect --pid 123 | quorbelui judge -";

constexpr std::string_view kJudgeTreeHelp =
    "Path to a JSON semantic tree, or `-` to read stdin. Omit with --pid/--app.";
constexpr std::string_view kJudgeColorsHelp = "With --pid/--app: sample colours so low-contrast can judge them.";
constexpr std::string_view kExternalHelp =
    "The tree was observed from OUTSIDE (an accessibility scrape, a DOM walk), so it carries no probe ids and the "
    "vacuity guard must not fire. Implied by --pid/--app.";
constexpr std::string_view kWebHelp =
    "Judge an observed DOM tree with browser layout and paint semantics. Requires a tree path; viewport is "
    "observed.";
constexpr std::string_view kWebConflict =
    "--web requires a tree path and cannot use live targeting, colors or viewport overrides";
constexpr std::string_view kViewportWidthHelp = "Viewport width in points. Defaults to the root node's own width.";
constexpr std::string_view kViewportHeightHelp = "Viewport height in points. Defaults to the root node's own height.";
constexpr std::string_view kNameHelp = "Name to file the quorbel under.";
constexpr std::string_view kDefaultJudgeName = "judged-tree";
constexpr std::string_view kLiveJudgeName = "live-app";
constexpr std::string_view kTreeAndTarget = "quorbelui: pass a tree path OR --pid/--app, not both\n";

}  // namespace

std::string_view QuorbelUITool::Judge::commandName() const { return kJudgeCommandName; }
std::string_view QuorbelUITool::Judge::abstract() const { return kJudgeAbstract; }
std::string_view QuorbelUITool::Judge::discussion() const { return kJudgeDiscussion; }

void QuorbelUITool::Judge::declare(CommandDeclaration& declaration) {
  declaration.optionalArgument("tree", tree, kJudgeTreeHelp);
  live.declare(declaration);
  declaration.flag("--colors", colors, kJudgeColorsHelp);
  declaration.flag("--external", external, kExternalHelp);
  declaration.flag("--web", web, kWebHelp);
  declaration.option("--viewport-width", viewportWidth, kViewportWidthHelp);
  declaration.option("--viewport-height", viewportHeight, kViewportHeightHelp);
  declaration.option("--name", name, kNameHelp);
  formatting.declare(declaration);
}

int QuorbelUITool::Judge::run() {
  CommandEnvironment environment = CommandEnvironment::standard(".");
  // Checked in this order; NaN counts as an override.
  if (web && (!tree || live.namesApplication() || colors || viewportWidth != 0 || viewportHeight != 0))
    throw ValidationError::invalidValue(std::string(kWebConflict));
  if (tree) {
    if (live.namesApplication()) {
      environment.output().writeError(kTreeAndTarget);
      return rawValue(ExitCode::couldNotVerify);
    }
    JudgeCommand command{*tree, viewportWidth, viewportHeight, name, external, web};
    return rawValue(command.run(environment, formatting.pretty, formatting.summary));
  }
  LiveJudgeCommand command{live.liveTarget(), colors, viewportWidth, viewportHeight,
                           name == kDefaultJudgeName ? std::string(kLiveJudgeName) : name};
  LiveServices services = LiveServices::standard();
  return rawValue(command.run(environment, services, formatting.pretty, formatting.summary));
}

}  // namespace quorbelui::cli
