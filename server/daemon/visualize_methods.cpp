#include "server/daemon/visualize_methods.hpp"

#include "server/vocabulary/daemon_method_failure.hpp"
#include "server/daemon/visualize_request.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kVisualizeMethod = "visualize";

}  // namespace

std::vector<DaemonMethod> visualizeMethods() {
  return {
      {{kVisualizeMethod},
       MethodThread::mainLoop,
       [](const DaemonRequest&) -> std::optional<std::string> { return std::nullopt; },
       [](const DaemonRequest& request, const QuorbelEngine& engine, const DaemonPixelPlaces& places,
          foundation::CancellationToken stop) -> DaemonResult {
         DaemonResponse response = visualizeRequest(request, engine, places, std::move(stop));
         if (response.ok && response.result) return std::move(*response.result);
         throw DaemonMethodFailure::passedOn(response.error.value_or(std::string()), std::move(response.findings));
       }},
  };
}

}  // namespace quorbelui::cli
