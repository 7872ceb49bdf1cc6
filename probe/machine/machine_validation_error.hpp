#pragma once
// Why a scenario state machine was refused at construction.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::probe {

class MachineValidationError : public Error {
 public:
  // In the order the checks run.
  enum class Case {
    duplicateState,
    stateHasNoExpectations,
    unknownInitialState,
    unknownTransitionState,
    ambiguousTransition,
    empty
  };

  static MachineValidationError duplicateState(std::string name);
  static MachineValidationError stateHasNoExpectations(std::string name);
  static MachineValidationError unknownInitialState(std::string name);
  static MachineValidationError unknownTransitionState(std::string label, std::string name);
  static MachineValidationError ambiguousTransition(std::string source, std::string action);
  static MachineValidationError empty();

  Case errorCase() const { return case_; }
  // The state's name; for `unknownTransitionState` the transition's label, for
  // `ambiguousTransition` the source name.
  const std::string& first() const { return first_; }
  // The undefined name, or the action's description; else empty.
  const std::string& second() const { return second_; }
  std::string description() const { return what(); }

  friend bool operator==(const MachineValidationError& a, const MachineValidationError& b) {
    return a.case_ == b.case_ && a.first_ == b.first_ && a.second_ == b.second_;
  }

 private:
  MachineValidationError(Case c, std::string first, std::string second, const std::string& text)
      : Error(text), case_(c), first_(std::move(first)), second_(std::move(second)) {}
  Case case_;
  std::string first_;
  std::string second_;
};

}  // namespace quorbelui::probe
