#include "probe/machine/scenario_state_machine.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::probe {
namespace {

// Joins a source name and an action description into the key of an outgoing move.
constexpr char kMoveKeySeparator = '\x01';

bool sameName(const std::string& a, const std::string& b) {
  return a == b || foundation::toNFC(a) == foundation::toNFC(b);
}

}  // namespace

ScenarioStateMachine::ScenarioStateMachine(std::string initial, std::vector<MachineState> states,
                                           std::vector<Transition> transitions)
    : initial_(std::move(initial)), transitions_(std::move(transitions)) {
  if (states.empty()) throw ValidationError::empty();
  for (MachineState& state : states) {
    std::string key = foundation::toNFC(state.name);
    if (states_.contains(key)) throw ValidationError::duplicateState(state.name);
    if (state.expectations.expectations.empty()) throw ValidationError::stateHasNoExpectations(state.name);
    states_.emplace(std::move(key), std::move(state));
  }
  if (state(initial_) == nullptr) throw ValidationError::unknownInitialState(initial_);
  std::set<std::string> moveKeys;
  for (const Transition& transition : transitions_) {
    if (state(transition.from) == nullptr)
      throw ValidationError::unknownTransitionState(transition.label(), transition.from);
    if (state(transition.to) == nullptr)
      throw ValidationError::unknownTransitionState(transition.label(), transition.to);
    const std::string description = transition.action.description();
    std::string key = foundation::toNFC(transition.from + kMoveKeySeparator + description);
    if (!moveKeys.insert(std::move(key)).second)
      throw ValidationError::ambiguousTransition(transition.from, description);
  }
}

const MachineState* ScenarioStateMachine::state(const std::string& name) const {
  const auto found = states_.find(foundation::toNFC(name));
  return found == states_.end() ? nullptr : &found->second;
}

std::optional<Transition> ScenarioStateMachine::transition(const std::string& from, const std::string& to) const {
  for (const Transition& transition : transitions_) {
    if (sameName(transition.from, from) && sameName(transition.to, to)) return transition;
  }
  return std::nullopt;
}

std::set<std::string> ScenarioStateMachine::reachableStates() const {
  const std::string start = foundation::toNFC(initial_);
  std::set<std::string> reached{start};
  std::vector<std::string> work{start};
  while (!work.empty()) {
    const std::string current = std::move(work.back());
    work.pop_back();
    for (const Transition& transition : transitions_) {
      if (!sameName(transition.from, current)) continue;
      std::string target = foundation::toNFC(transition.to);
      if (reached.insert(target).second) work.push_back(std::move(target));
    }
  }
  return reached;
}

std::vector<std::string> ScenarioStateMachine::unreachableStates() const {
  const std::set<std::string> reached = reachableStates();
  std::vector<std::string> unreachable;
  for (const auto& [name, state] : states_) {
    if (!reached.contains(name)) unreachable.push_back(name);
  }
  return unreachable;
}

std::vector<Transition> ScenarioStateMachine::resolve(const std::vector<std::string>& path) const {
  if (path.empty()) return {};
  if (!sameName(path.front(), initial_)) throw PathError::doesNotStartAtInitial(path.front(), initial_);
  std::vector<Transition> resolved;
  for (std::size_t i = 1; i < path.size(); ++i) {
    std::optional<Transition> step = transition(path[i - 1], path[i]);
    if (!step) throw PathError::noTransition(path[i - 1], path[i]);
    resolved.push_back(std::move(*step));
  }
  return resolved;
}

}  // namespace quorbelui::probe
