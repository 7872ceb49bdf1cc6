#include "cli/commands/web_command.hpp"

#include <algorithm>
#include <chrono>

#include "cli/command_line/command_runner.hpp"
#include "cli/daemon/build_guard.hpp"
#include "cli/daemon/daemon_client.hpp"
#include "cli/front_ends/web_request_action.hpp"
#include "cli/live/print_daemon_response.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kMethodPrefix = "web_";
constexpr double kDownloadSeconds = 30;
constexpr double kHandoffSeconds = 120;
constexpr double kReplyAllowanceSeconds = 10;

// Download and hand-off run as long as their own deadline: the client waits
// that long plus an allowance, so the command does not give up while the
// daemon still works.
DaemonClient::Limits clientLimits(const std::string& operation, const WebRequest& request) {
  DaemonClient::Limits limits;
  std::optional<double> deadline;
  if (operation == "download") deadline = request.timeout.value_or(kDownloadSeconds);
  if (operation == "handoff") deadline = request.timeout.value_or(kHandoffSeconds);
  if (deadline && *deadline > 0 && *deadline < 86'400) {
    auto wait = std::chrono::milliseconds(static_cast<long long>((*deadline + kReplyAllowanceSeconds) * 1000));
    limits.replyWait = std::max(limits.replyWait, wait);
  }
  return limits;
}

DaemonRequest daemonRequest(std::string method, const WebRequest& request) {
  DaemonRequest line;
  line.method = std::move(method);
  line.web = request;
  return line;
}

}  // namespace

bool WebCommand::isOperation(std::string_view name) {
  return std::find(std::begin(operations), std::end(operations), name) != std::end(operations);
}

ExitCode WebCommand::run(const CommandEnvironment& environment) const {
  return CommandRunner::run(environment.output(), [&] {
    const std::string socketPath = socket.value_or(environment.daemonSocketPath());
    if (operation == "act") webAction(request);
    DaemonClient::ensureRunning(socketPath, BuildGuard::standardExecutablePath(), environment.usesFallbackCatalog());
    const DaemonClient::Limits limits = clientLimits(operation, request);
    if (operation == "verify" && request.url) {
      DaemonResponse opened = DaemonClient::send(daemonRequest("web_open", request), socketPath, limits);
      if (!opened.ok) return printDaemonResponse(opened, environment.output(), pretty);
    }
    DaemonResponse answer =
        DaemonClient::send(daemonRequest(std::string(kMethodPrefix) + operation, request), socketPath, limits);
    return printDaemonResponse(answer, environment.output(), pretty);
  });
}

}  // namespace quorbelui::cli
