#pragma once
// Why a path of state names cannot be walked on a scenario state machine.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::probe {

class MachinePathError : public Error {
 public:
  enum class Case { doesNotStartAtInitial, noTransition, unresolvableState };

  static MachinePathError doesNotStartAtInitial(std::string first, std::string initial);
  static MachinePathError noTransition(std::string from, std::string to);
  static MachinePathError unresolvableState(std::string name);

  Case errorCase() const { return case_; }
  // The path's first name, the source name, or the unresolvable name.
  const std::string& first() const { return first_; }
  // The initial name or the target name; else empty.
  const std::string& second() const { return second_; }
  std::string description() const { return what(); }

  friend bool operator==(const MachinePathError& a, const MachinePathError& b) {
    return a.case_ == b.case_ && a.first_ == b.first_ && a.second_ == b.second_;
  }

 private:
  MachinePathError(Case c, std::string first, std::string second, const std::string& text)
      : Error(text), case_(c), first_(std::move(first)), second_(std::move(second)) {}
  Case case_;
  std::string first_;
  std::string second_;
};

}  // namespace quorbelui::probe
