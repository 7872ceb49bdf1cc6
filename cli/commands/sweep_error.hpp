#pragma once
// The error of the sweep subcommand.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class SweepError : public Error {
 public:
  enum class Case { missingScenario };

  // No scenario was named, and no running application can be swept yet.
  static SweepError missingScenario();

  Case errorCase() const { return case_; }

 private:
  SweepError(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::cli
