#include "cli/commands/inspect_subcommand.hpp"

#include <string_view>

#include "cli/commands/inspect_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kInspectCommandName = "inspect";
constexpr std::string_view kInspectAbstract = "Read, act on, or colour-sample a RUNNING app \u2014 no adoption needed.";
constexpr std::string_view kInspectDiscussion =
    "Reads the accessibility tree of an app by --pid, or of a fresh\n"
    "instance launched from --app (terminated afterwards). Nodes carry\n"
    "interaction state when not default: enabled=false, focused=true,\n"
    "selected=true. Hover is not observable through accessibility.\n"
    "\n"
    "  quorbelui inspect --pid 123 --surface all        # every window + menu bars\n"
    "  quorbelui inspect --pid 123 --colors             # sampled colours + contrast\n"
    "  quorbelui inspect --pid 123 --path root/textField[0] --act set-value --value hi\n"
    "  quorbelui inspect --app /Applications/X.app --launch-arg -MyFixture --launch-arg empty\n"
    "\n"
    "Act verbs: press, increment, decrement, show-menu, confirm, cancel,\n"
    "raise, pick, scroll-to-visible, focus, set-value, scroll-to (0...1),\n"
    "type, click, key, drag, hover, or ax:<AXActionName>. Use `live act`\n"
    "for atomic action, observation and an expected-outcome quorbel.";
constexpr std::string_view kInspectColorsHelp = "Sample per-node colours from a window-only capture.";
constexpr std::string_view kInspectPathHelp = "Structural path an --act verb applies to.";
constexpr std::string_view kInspectActHelp = "Action verb to perform on --path (see above).";
constexpr std::string_view kInspectValueHelp = "Argument for the verb: text for set-value/type, 0...1 for scroll-to.";
constexpr std::string_view kInspectPressHelp =
    "Press the element with this name instead of printing the tree. Names come from the tree above; note they are "
    "matched against the RAW accessibility tree (CIS-3DDA018A).";
constexpr std::string_view kInspectPressPathHelp =
    "Press the element at this structural path \u2014 the `structuralPath` the tree itself prints. Round-trips with "
    "the tree output, which --press by name does not always (CIS-3DDA018A).";

}  // namespace

std::string_view QuorbelUITool::Inspect::commandName() const { return kInspectCommandName; }
std::string_view QuorbelUITool::Inspect::abstract() const { return kInspectAbstract; }
std::string_view QuorbelUITool::Inspect::discussion() const { return kInspectDiscussion; }

void QuorbelUITool::Inspect::declare(CommandDeclaration& declaration) {
  target.declare(declaration);
  declaration.flag("--colors", colors, kInspectColorsHelp);
  declaration.option("--path", path, kInspectPathHelp);
  declaration.option("--act", act, kInspectActHelp);
  declaration.option("--value", value, kInspectValueHelp);
  declaration.option("--press", press, kInspectPressHelp);
  declaration.option("--press-path", pressPath, kInspectPressPathHelp);
  formatting.declare(declaration);
}

int QuorbelUITool::Inspect::run() {
  CommandEnvironment environment = CommandEnvironment::standard(".");
  InspectCommand command{target.liveTarget(), press, pressPath, path, act, value, colors};
  LiveServices services = LiveServices::standard();
  return rawValue(command.run(environment, services, formatting.pretty));
}

}  // namespace quorbelui::cli
