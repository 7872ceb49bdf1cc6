#include "probe/machine/machine_validation_error.hpp"

namespace quorbelui::probe {

MachineValidationError MachineValidationError::duplicateState(std::string name) {
  std::string text = "duplicate state '" + name + "'";
  return MachineValidationError(Case::duplicateState, std::move(name), {}, text);
}

MachineValidationError MachineValidationError::stateHasNoExpectations(std::string name) {
  std::string text = "state '" + name + "' has no expectations, so arriving in it would assert nothing";
  return MachineValidationError(Case::stateHasNoExpectations, std::move(name), {}, text);
}

MachineValidationError MachineValidationError::unknownInitialState(std::string name) {
  std::string text = "initial state '" + name + "' is not defined";
  return MachineValidationError(Case::unknownInitialState, std::move(name), {}, text);
}

MachineValidationError MachineValidationError::unknownTransitionState(std::string label, std::string name) {
  std::string text = "transition " + label + " names undefined state '" + name + "'";
  return MachineValidationError(Case::unknownTransitionState, std::move(label), std::move(name), text);
}

MachineValidationError MachineValidationError::ambiguousTransition(std::string source, std::string action) {
  std::string text = "two transitions leave '" + source + "' on " + action;
  return MachineValidationError(Case::ambiguousTransition, std::move(source), std::move(action), text);
}

MachineValidationError MachineValidationError::empty() {
  return MachineValidationError(Case::empty, {}, {}, "a state machine needs at least one state");
}

}  // namespace quorbelui::probe
