#include "server/methods/live_methods.hpp"

#include "server/vocabulary/daemon_method_failure.hpp"
#include "live/runtime/live_runtime.hpp"

namespace quorbelui::cli {
namespace live_methods_texts {

constexpr std::string_view kNeedsTarget = "live operation requires a target";
constexpr std::string_view kFailurePrefix = "live-unavailable: ";
constexpr std::string_view kUnavailableRule = "live-unavailable";
constexpr std::string_view kRootNode = "live-root";
constexpr std::string_view kUnavailableMessage =
    "Native input or observation could not be completed; no UI quorbel was produced.";

}  // namespace live_methods_texts

namespace {

using namespace live_methods_texts;

Finding liveUnavailabilityFinding(const LiveRequest& request) {
  return {std::string(kUnavailableRule), Finding::Severity::warning, request.path.value_or(std::string(kRootNode)),
          std::string(kUnavailableMessage), std::nullopt};
}

}  // namespace

std::vector<DaemonMethod> liveMethods(std::function<LiveServices()> services) {
  DaemonMethod method;
  for (const std::string& name : LiveRuntime::supportedMethods()) method.names.push_back(name);
  method.refusal = [](const DaemonRequest& request) -> std::optional<std::string> {
    if (request.live) return std::nullopt;
    return std::string(kNeedsTarget);
  };
  method.thread = MethodThread::mainLoop;
  method.run = [services = std::move(services)](const DaemonRequest& request, const QuorbelEngine&,
                                                const DaemonPixelPlaces&, foundation::CancellationToken stop) {
    const LiveRequest& live = *request.live;
    try {
      LiveServices bound = services();
      return asDaemonResult(LiveRuntime::handle(live, request.method, bound, std::move(stop)));
    } catch (const std::exception& error) {
      throw DaemonMethodFailure(std::string(kFailurePrefix) + error.what(), {liveUnavailabilityFinding(live)});
    }
  };
  return {std::move(method)};
}

}  // namespace quorbelui::cli
