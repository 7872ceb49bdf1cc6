#pragma once
// Why a bounded child run gave no result. Each failure names the program and
// the cause ("<program> timed out after 330 s"); `reason()` is the cause alone,
// for callers that name the program themselves. Failures compare by case.

#include <cstdint>
#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class BoundedCommandFailure : public Error {
 public:
  enum class Case { timeout, excessiveOutput, temporaryFile, invalidLimits, cancelled };

  static BoundedCommandFailure timeout(const std::string& program, double seconds);
  static BoundedCommandFailure excessiveOutput(const std::string& program, std::int64_t limitBytes);
  static BoundedCommandFailure temporaryFile(const std::string& program, int errorNumber);
  static BoundedCommandFailure invalidLimits(const std::string& program);
  static BoundedCommandFailure cancelled(const std::string& program);

  Case errorCase() const { return case_; }
  // The cause, worded to follow the program's name: "timed out after 330 s".
  const std::string& reason() const { return reason_; }
  friend bool operator==(const BoundedCommandFailure& a, const BoundedCommandFailure& b) { return a.case_ == b.case_; }

 private:
  BoundedCommandFailure(Case c, const std::string& program, std::string reason);
  Case case_;
  std::string reason_;
};

}  // namespace quorbelui::cli
