#pragma once
// Why a bounded child run gave no result. The text of each case is its name;
// callers word their own messages around it.

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class BoundedCommandFailure : public Error {
 public:
  enum class Case { timeout, excessiveOutput, temporaryFile, invalidLimits, cancelled };

  static BoundedCommandFailure timeout() { return BoundedCommandFailure(Case::timeout); }
  static BoundedCommandFailure excessiveOutput() { return BoundedCommandFailure(Case::excessiveOutput); }
  static BoundedCommandFailure temporaryFile() { return BoundedCommandFailure(Case::temporaryFile); }
  static BoundedCommandFailure invalidLimits() { return BoundedCommandFailure(Case::invalidLimits); }
  static BoundedCommandFailure cancelled() { return BoundedCommandFailure(Case::cancelled); }

  Case errorCase() const { return case_; }
  friend bool operator==(const BoundedCommandFailure& a, const BoundedCommandFailure& b) { return a.case_ == b.case_; }

 private:
  explicit BoundedCommandFailure(Case c);
  Case case_;
};

}  // namespace quorbelui::cli
