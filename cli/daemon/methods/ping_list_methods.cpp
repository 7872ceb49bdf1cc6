#include "cli/daemon/methods/ping_list_methods.hpp"

#include "kernel/tree/schema_version.hpp"

namespace quorbelui::cli {
namespace {

std::optional<std::string> needsNothing(const DaemonRequest&) { return std::nullopt; }

}  // namespace

std::vector<DaemonMethod> pingListMethods() {
  return {
      {{"ping"},
       needsNothing,
       [](const DaemonRequest&, const QuorbelEngine&) -> DaemonResult {
         return Pong{std::string(SchemaVersion::current)};
       }},
      {{"list"},
       needsNothing,
       [](const DaemonRequest&, const QuorbelEngine& engine) -> DaemonResult {
         return ScenarioNames{engine.scenarioNames()};
       }},
  };
}

}  // namespace quorbelui::cli
