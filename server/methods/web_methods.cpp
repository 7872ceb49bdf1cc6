#include "server/methods/web_methods.hpp"

#include "server/vocabulary/daemon_method_failure.hpp"
#include "front_ends/web/web_request_handler.hpp"
#include "front_ends/web/web_session_port.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kNeedsArguments = "web operation requires arguments";
constexpr std::string_view kFailurePrefix = "web-unavailable: ";
constexpr std::string_view kUnavailableRule = "web-unavailable";
constexpr std::string_view kRootNode = "web-root";
constexpr std::string_view kUnavailableMessage =
    "Browser observation or input could not be completed; no UI quorbel was produced.";
constexpr std::string_view kNoSessionManager = "this process has no browser session manager";

Finding unavailabilityFinding(const WebRequest& request) {
  return {std::string(kUnavailableRule), Finding::Severity::warning, request.node.value_or(std::string(kRootNode)),
          std::string(kUnavailableMessage), std::nullopt};
}

DaemonResult runWebMethod(const DaemonRequest& request, const QuorbelEngine& engine, const DaemonPixelPlaces&,
                          foundation::CancellationToken) {
  const WebRequest& web = *request.web;
  try {
    if (!engine.webSessions()) throw std::runtime_error(std::string(kNoSessionManager));
    ManagerWebSessionPort sessions(*engine.webSessions(), {});
    return asDaemonResult(perform(web, request.method, sessions));
  } catch (const std::exception& error) {
    throw DaemonMethodFailure(std::string(kFailurePrefix) + error.what(), {unavailabilityFinding(web)});
  }
}

}  // namespace

std::vector<DaemonMethod> webMethods() {
  DaemonMethod method;
  for (const std::string& name : WebRequest::supportedMethods()) method.names.push_back(name);
  method.refusal = [](const DaemonRequest& request) -> std::optional<std::string> {
    if (request.web) return std::nullopt;
    return std::string(kNeedsArguments);
  };
  // The session manager serves any thread; a page operation never needs the loop.
  method.thread = MethodThread::callers;
  method.run = runWebMethod;
  return {std::move(method)};
}

}  // namespace quorbelui::cli
