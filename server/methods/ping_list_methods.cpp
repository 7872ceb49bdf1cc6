#include "server/methods/ping_list_methods.hpp"

#include "kernel/tree/schema_version.hpp"

namespace quorbelui::cli {
namespace {

std::optional<std::string> needsNothing(const DaemonRequest&) { return std::nullopt; }

}  // namespace

std::vector<DaemonMethod> pingListMethods() {
  return {
      {{"ping"},
       MethodThread::callers,
       needsNothing,
       [](const DaemonRequest&, const QuorbelEngine&, const DaemonPixelPlaces&,
          foundation::CancellationToken) -> DaemonResult { return Pong{std::string(SchemaVersion::current)}; }},
      {{"list"},
       MethodThread::callers,
       needsNothing,
       [](const DaemonRequest&, const QuorbelEngine& engine, const DaemonPixelPlaces&,
          foundation::CancellationToken) -> DaemonResult { return ScenarioNames{engine.scenarioNames()}; }},
  };
}

}  // namespace quorbelui::cli
