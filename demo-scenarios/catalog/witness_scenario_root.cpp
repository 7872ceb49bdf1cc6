#include "demo-scenarios/catalog/witness_scenario_root.hpp"

#include "probe/host/pinned_environment.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;

ui::View witnessScenarioRoot(std::shared_ptr<const probe::QuorbelScenario> scenario,
                             std::shared_ptr<probe::ScenarioState> state) {
  return ui::DynamicView([scenario, state](ui::ViewContext& context) {
           context.observe(*state);
           return scenario->body(*state).modifier(probe::quorbelPinnedEnvironment(std::nullopt));
         })
      .environment(probe::quorbelScenarioState, state);
}

}  // namespace quorbelui::demo
