#include "cli/commands/capture_subcommand.hpp"

#include <string_view>

#include "cli/commands/capture_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kCaptureCommandName = "capture";
constexpr std::string_view kCaptureAbstract =
    "Capture ONE window of a running app to PNG \u2014 never the full screen.";
constexpr std::string_view kCaptureDiscussion =
    "Resolves windows through CoreGraphics (not System Events) and\n"
    "captures a single window id. There is no full-screen path: a pid\n"
    "with no on-screen window is an error (exit 2).\n"
    "\n"
    "  quorbelui capture --pid 123 --out shot.png\n"
    "  quorbelui capture --app /Applications/X.app --out shot.png --window 1";
constexpr std::string_view kCaptureWindowHelp = "Index among the app's on-screen windows, front to back.";
constexpr std::string_view kCaptureOutHelp = "Where to write the PNG.";

}  // namespace

std::string_view QuorbelUITool::Capture::commandName() const { return kCaptureCommandName; }
std::string_view QuorbelUITool::Capture::abstract() const { return kCaptureAbstract; }
std::string_view QuorbelUITool::Capture::discussion() const { return kCaptureDiscussion; }

void QuorbelUITool::Capture::declare(CommandDeclaration& declaration) {
  target.declare(declaration);
  declaration.integerOption("--window", window, kCaptureWindowHelp);
  declaration.requiredOption("--out", out, kCaptureOutHelp);
  formatting.declare(declaration);
}

int QuorbelUITool::Capture::run() {
  CommandEnvironment environment = CommandEnvironment::standard(".");
  CaptureCommand command{target.liveTarget(), window, out};
  LiveServices services = LiveServices::standard();
  return rawValue(command.run(environment, services, formatting.pretty));
}

}  // namespace quorbelui::cli
