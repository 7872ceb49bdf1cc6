#pragma once
// A screen the system can host, act on and judge: a name, and a view built
// from the host's scenario state (built again whenever the state announces a change).

#include <string>

#include "platform/ui/view.hpp"
#include "probe/scenario/scenario_state.hpp"

namespace quorbelui::probe {

class QuorbelScenario {
 public:
  virtual ~QuorbelScenario() = default;
  // The key under which a registry serves the scenario.
  virtual std::string name() const = 0;
  virtual platform::ui::View body(ScenarioState& state) const = 0;
};

}  // namespace quorbelui::probe
