#pragma once
// Why the witness host could not give the tree of a scenario's window.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {

class WitnessHostError : public Error {
 public:
  enum class Case { missingExecutable, unreadable };

  // "no host executable at <path>"
  static WitnessHostError missingExecutable(const std::string& path);
  // The host exists but its window's tree cannot be read on this system.
  static WitnessHostError unreadable(const std::string& path);

  Case errorCase() const { return case_; }

 private:
  WitnessHostError(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::witness
