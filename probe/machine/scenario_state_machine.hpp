#pragma once
// The states a scenario's interface can be in, the probe actions that move it
// between them, and what must hold on arrival in each. Construction validates
// the whole graph; the machine then answers reachability and turns a path of
// state names into the transitions to perform. Names are compared and keyed
// in their canonical (NFC) form.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "probe/machine/machine_path_error.hpp"
#include "probe/machine/machine_state.hpp"
#include "probe/machine/machine_validation_error.hpp"
#include "probe/machine/transition.hpp"

namespace quorbelui::probe {

class ScenarioStateMachine {
 public:
  using ValidationError = MachineValidationError;
  using PathError = MachinePathError;

  // Throws the first `ValidationError` met: no states, then each state in list
  // order, then the initial name, then each transition in list order.
  ScenarioStateMachine(std::string initial, std::vector<MachineState> states, std::vector<Transition> transitions);

  const std::string& initial() const { return initial_; }
  // Every state, keyed by its name's canonical form.
  const std::map<std::string, MachineState>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }

  // The state of that name, or none.
  const MachineState* state(const std::string& name) const;
  // The first declared transition between the two states, or none.
  std::optional<Transition> transition(const std::string& from, const std::string& to) const;
  // Canonical names reachable from the initial state, which is included.
  std::set<std::string> reachableStates() const;
  // Defined names not reachable from the initial state, ascending.
  std::vector<std::string> unreachableStates() const;
  // The transitions along the path, one fewer than its names; throws `PathError`.
  // An empty path resolves to nothing.
  std::vector<Transition> resolve(const std::vector<std::string>& path) const;

 private:
  std::string initial_;
  std::map<std::string, MachineState> states_;
  std::vector<Transition> transitions_;
};

}  // namespace quorbelui::probe
