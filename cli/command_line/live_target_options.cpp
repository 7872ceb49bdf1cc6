#include "cli/command_line/live_target_options.hpp"

#include <string_view>

namespace quorbelui::cli {
namespace {

constexpr std::string_view kPidHelp = "Process id of a running application.";
constexpr std::string_view kAppHelp = "Path to an .app to LAUNCH fresh (a new instance, terminated afterwards).";
constexpr std::string_view kLaunchArgHelp =
    "With --app: one launch argument (repeat), e.g. -AppleLanguages or a fixture flag.";
constexpr std::string_view kLaunchEnvHelp = "With --app: KEY=VALUE environment (repeat).";
constexpr std::string_view kLaunchTimeoutHelp = "With --app: seconds to wait for a readable surface.";
constexpr std::string_view kSurfaceHelp =
    "Surface: window:N (default window:0), toolbar:N (a window's toolbar tabs), menubar, extras, or all.";

}  // namespace

void LiveTargetOptions::declare(CommandDeclaration& declaration) {
  declaration.integerOption("--pid", pid, kPidHelp);
  declaration.option("--app", app, kAppHelp);
  declaration.repeatedOption("--launch-arg", launchArgs, kLaunchArgHelp);
  declaration.repeatedOption("--launch-env", launchEnv, kLaunchEnvHelp);
  declaration.option("--launch-timeout", launchTimeout, kLaunchTimeoutHelp);
  declaration.option("--surface", surface, kSurfaceHelp);
}

LiveTarget LiveTargetOptions::liveTarget() const {
  return LiveTarget{pid, app, launchArgs, LiveTarget::parseEnvironment(launchEnv), launchTimeout, surface};
}

}  // namespace quorbelui::cli
