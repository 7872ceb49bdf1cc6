#include "cli/commands/explore_subcommand.hpp"

#include <string_view>

#include "flows/running/explore_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kExploreCommandName = "explore";
constexpr std::string_view kExploreAbstract =
    "Click everywhere, in memory: perform every action a scenario exposes and report each result.";
constexpr std::string_view kExploreDiscussion =
    "Every tap, toggle, text entry and slider move the scenario's probes accept runs in its own fresh in-memory host, "
    "so one action's state never leaks into the next. Each step reports its quorbel, findings and what it changed; a "
    "step that changed nothing is counted as inert. With --out, each step is drawn (before and after, change marked) "
    "as an SVG.\n"
    "\n"
    "  quorbelui explore demo-toggle-layout --summary\n"
    "  quorbelui explore settings --out explore-svgs";
constexpr std::string_view kExploreScenarioHelp = "Scenario name, as printed by `quorbelui list`.";
constexpr std::string_view kExploreOutHelp = "Write one SVG per step, plus initial.svg, into this directory.";
constexpr std::string_view kExploreTextHelp = "Text typed into every text field.";
constexpr std::string_view kExploreSliderHelp = "Value set on every slider.";

}  // namespace

std::string_view QuorbelUITool::Explore::commandName() const { return kExploreCommandName; }
std::string_view QuorbelUITool::Explore::abstract() const { return kExploreAbstract; }
std::string_view QuorbelUITool::Explore::discussion() const { return kExploreDiscussion; }

void QuorbelUITool::Explore::declare(CommandDeclaration& declaration) {
  declaration.argument("scenario", scenario, kExploreScenarioHelp);
  declaration.option("--out", out, kExploreOutHelp);
  declaration.option("--text", text, kExploreTextHelp);
  declaration.option("--slider-value", sliderValue, kExploreSliderHelp);
  formatting.declare(declaration);
}

int QuorbelUITool::Explore::run() {
  const CommandEnvironment environment = CommandEnvironment::standard(".");
  const ExploreCommand command{scenario, text, sliderValue, out};
  return rawValue(command.run(environment, formatting.pretty, formatting.summary));
}

}  // namespace quorbelui::cli
