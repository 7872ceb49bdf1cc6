#pragma once
// A scenario shown outside the off-screen host: its body over a state of its
// own, built again whenever that state changes, under the pinned environment.

#include <memory>

#include "platform/ui/view.hpp"
#include "probe/scenario/quorbel_scenario.hpp"
#include "probe/scenario/scenario_state.hpp"

namespace quorbelui::demo {

platform::ui::View witnessScenarioRoot(std::shared_ptr<const probe::QuorbelScenario> scenario,
                                       std::shared_ptr<probe::ScenarioState> state);

}  // namespace quorbelui::demo
