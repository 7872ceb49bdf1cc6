#include "cli/commands/daemon_subcommand.hpp"

#include <string_view>

#include "cli/commands/daemon_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kDaemonCommandName = "daemon";
constexpr std::string_view kDaemonAbstract = "Run, stop, or query the warm verification daemon.";
constexpr std::string_view kDaemonDiscussion =
    "A cold `verify` pays process start, package resolution and the\n"
    "first SwiftUI warm-up before it renders anything. The daemon\n"
    "keeps that cost paid once and answers newline-delimited JSON-RPC\n"
    "over a unix socket, so repeat verifies pay only the render.\n"
    "\n"
    "It deliberately does NOT accept a baseline update. Every method\n"
    "it serves reads the UI; accepting a baseline destroys the record\n"
    "of what the UI should be, and a long-running socket-reachable\n"
    "process is the wrong place for the single destructive operation\n"
    "in this tool. `quorbelui baseline --update --accept` stays a\n"
    "foreground command a human runs and watches.";
constexpr std::string_view kActionHelp = "start, stop, or status.";
constexpr std::string_view kSocketHelp =
    "Socket path. Defaults to ~/.quorbelui/daemon.sock, or inside a project to "
    "~/.quorbelui/project-<hash of the project root>.sock.";
constexpr std::string_view kDefaultAction = "status";
constexpr std::string_view kDaemonUnknownAction = "action must be one of start, stop or status, not '";

DaemonCommand::Action parsedAction(const std::optional<std::string>& text) {
  return *DaemonCommand::actionFromRawValue(text.value_or(std::string(kDefaultAction)));
}

}  // namespace

std::string_view QuorbelUITool::Daemon::commandName() const { return kDaemonCommandName; }
std::string_view QuorbelUITool::Daemon::abstract() const { return kDaemonAbstract; }
std::string_view QuorbelUITool::Daemon::discussion() const { return kDaemonDiscussion; }

void QuorbelUITool::Daemon::declare(CommandDeclaration& declaration) {
  declaration.optionalArgument("action", action, kActionHelp);
  declaration.option("--socket", socket, kSocketHelp);
}

void QuorbelUITool::Daemon::validate() {
  if (action && !DaemonCommand::actionFromRawValue(*action))
    throw ValidationError::invalidValue(std::string(kDaemonUnknownAction) + *action + "'");
}

int QuorbelUITool::Daemon::run() {
  return rawValue(DaemonCommand{parsedAction(action), socket}.run(CommandEnvironment::standard(".")));
}

}  // namespace quorbelui::cli
