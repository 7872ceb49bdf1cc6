#pragma once
// Why the witness host could not be brought up: every text starts "the
// witness host process is unavailable: ". Failures of reading and acting on a
// host that did come up are the reader's own.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {

class WitnessHostError : public Error {
 public:
  enum class Case { missingExecutable, invalidScenario, launchFailed, neverAppeared };

  // "... no host executable at <path>"
  static WitnessHostError missingExecutable(const std::string& path);
  // "... invalid scenario name '<name>'": it would read as an option.
  static WitnessHostError invalidScenario(const std::string& name);
  // "... could not launch host: <error>"
  static WitnessHostError launchFailed(const std::string& error);
  // "... the host process never appeared": it exited, or the ready time passed, before it served the bus.
  static WitnessHostError neverAppeared();

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }

 private:
  WitnessHostError(Case c, const std::string& text);
  Case case_;
};

}  // namespace quorbelui::witness
