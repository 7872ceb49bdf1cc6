#include "cli/commands/web_command.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_lock.hpp"

#include "runtime/environment/live_runtime_failure.hpp"
#include "runtime/output/command_runner.hpp"
#include "runtime/process/build_guard.hpp"
#include "server/daemon/daemon_client.hpp"
#include "front_ends/web/web_operation_deadline.hpp"
#include "front_ends/web/web_request_action.hpp"
#include "server/daemon/print_daemon_response.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kMethodPrefix = "web_";
// Download and hand-off may outlast the usual reply wait: the command does
// not give up while the daemon still works.
DaemonClient::Limits clientLimits(const std::string& method, const WebRequest& request) {
  DaemonClient::Limits limits;
  if (std::optional<double> seconds = webOperationWaitSeconds(method, request))
    limits.replyWait = std::max(limits.replyWait, std::chrono::milliseconds(static_cast<long long>(*seconds * 1000)));
  return limits;
}

DaemonRequest daemonRequest(std::string method, const WebRequest& request) {
  DaemonRequest line;
  line.method = std::move(method);
  line.web = request;
  return line;
}

// The lock that a command which opens, verifies or renders a profile's page holds while it does, beside the
// daemon's socket. A verify with a URL is two requests, an open and a verify: without it, another command's open
// of the same profile can land between them, and each would print the other's page. Closing, listing and the
// long hand-offs and downloads take no lock, so they never wait behind another command.
bool readsOrOpensThePage(const std::string& operation) {
  return operation == "open" || operation == "verify" || operation == "render";
}

// The operations that go to a URL; the others work on the page the profile has open.
bool takesURL(const std::string& operation) {
  return operation == "open" || operation == "verify" || operation == "download" || operation == "handoff";
}

std::filesystem::path profileLockPath(const std::string& socketPath, const std::string& profile) {
  return socketPath + ".web-" + foundation::fnv1a64Hex(profile) + ".lock";
}

}  // namespace

bool WebCommand::isOperation(std::string_view name) {
  return std::find(std::begin(operations), std::end(operations), name) != std::end(operations);
}

ExitCode WebCommand::run(const CommandEnvironment& environment) const {
  return CommandRunner::run(environment.output(), [&] {
    const std::string socketPath = socket.value_or(environment.daemonSocketPath());
    if (request.url && !takesURL(operation))
      throw LiveRuntimeFailure::invalidRequest("web " + operation +
                                               " takes no URL: it works on the page open in the profile; open "
                                               "the URL first with web open");
    if (operation == "act") webAction(request);
    DaemonClient::ensureRunning(socketPath, BuildGuard::standardExecutablePath(), environment.usesFallbackCatalog());
    const std::string method = std::string(kMethodPrefix) + operation;
    const DaemonClient::Limits limits = clientLimits(method, request);
    std::optional<foundation::ExclusiveFileLock> profileLock;
    if (readsOrOpensThePage(operation))
      profileLock.emplace(profileLockPath(socketPath, request.profile), foundation::kPrivateFileMode);
    if (operation == "verify" && request.url) {
      DaemonResponse opened = DaemonClient::send(daemonRequest("web_open", request), socketPath, limits);
      if (!opened.ok) return printDaemonResponse(opened, environment.output(), pretty);
    }
    DaemonResponse answer = DaemonClient::send(daemonRequest(method, request), socketPath, limits);
    return printDaemonResponse(answer, environment.output(), pretty);
  });
}

}  // namespace quorbelui::cli
