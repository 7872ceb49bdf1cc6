#include "cli/commands/sweep_subcommand.hpp"

#include <string_view>

#include "cli/commands/live_sweep_command.hpp"
#include "cli/commands/sweep_command.hpp"
#include "runtime/environment/command_environment.hpp"
#include "witness/launcher/app_launcher.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kSweepCommandName = "sweep";
constexpr std::string_view kSweepAbstract =
    "Render a scenario \u2014 or relaunch a real app \u2014 across a variant matrix.";
constexpr std::string_view kSweepDiscussion =
    "With a scenario name, renders it in-process per variant. With\n"
    "--app, launches a fresh instance per locale x appearance cell\n"
    "(-AppleLanguages/-AppleLocale, -AppleInterfaceStyle), judges each\n"
    "live tree and terminates it. A running --pid cannot be swept: its\n"
    "locale and appearance are fixed at launch.\n"
    "\n"
    "  quorbelui sweep --app /Applications/X.app --locales de_DE ar_SA --color-schemes light dark";
constexpr std::string_view kSweepScenarioHelp = "Scenario name. Omit with --app.";
constexpr std::string_view kSweepColorsHelp = "With --app: sample colours in every cell.";
constexpr std::string_view kLocalesHelp = "Locale identifiers, e.g. en_US de_DE ar_SA.";
constexpr std::string_view kColorSchemesHelp = "light and/or dark.";
constexpr std::string_view kTypeSizesHelp = "Dynamic type sizes, e.g. medium accessibility3.";

}  // namespace

std::string_view QuorbelUITool::SweepRun::commandName() const { return kSweepCommandName; }
std::string_view QuorbelUITool::SweepRun::abstract() const { return kSweepAbstract; }
std::string_view QuorbelUITool::SweepRun::discussion() const { return kSweepDiscussion; }

void QuorbelUITool::SweepRun::declare(CommandDeclaration& declaration) {
  declaration.optionalArgument("scenario", scenario, kSweepScenarioHelp);
  live.declare(declaration);
  declaration.flag("--colors", colors, kSweepColorsHelp);
  declaration.listOption("--locales", locales, kLocalesHelp);
  declaration.listOption("--color-schemes", colorSchemes, kColorSchemesHelp);
  declaration.listOption("--dynamic-type-sizes", dynamicTypeSizes, kTypeSizesHelp);
  formatting.declare(declaration);
}

int QuorbelUITool::SweepRun::run() {
  const CommandEnvironment environment = CommandEnvironment::standard(".");
  if (!scenario) {
    LiveSweepCommand command{live.liveTarget(), locales, colorSchemes,
                             dynamicTypeSizes,  colors,  [] { return witness::AppLauncher::hostIsDark(); }};
    LiveServices services = LiveServices::standard();
    return rawValue(command.run(environment, services, formatting.pretty));
  }
  return rawValue(SweepCommand{*scenario, locales, colorSchemes, dynamicTypeSizes}.run(environment, formatting.pretty));
}

}  // namespace quorbelui::cli
