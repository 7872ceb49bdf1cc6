#pragma once
// The error of an owned child process: a failed system call (with its errno), a
// launch that makes no sense, a process that would not end in time, or a
// guardian that died before its target. A failure met while starting a program
// names that program.

#include <cstdint>
#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::guardian {

class OwnedCommandFailure : public Error {
 public:
  enum class Case { system, invalidLaunch, guardianCleanupTimeout, guardianUnavailable };

  static OwnedCommandFailure system(std::int32_t errnoValue);
  static OwnedCommandFailure invalidLaunch();
  static OwnedCommandFailure guardianCleanupTimeout();
  static OwnedCommandFailure guardianUnavailable();

  // The same failure, worded as the failed start of `program`.
  OwnedCommandFailure starting(const std::string& program) const;

  Case errorCase() const { return case_; }
  // The errno value of a `system` failure, 0 for the other cases.
  std::int32_t errnoValue() const { return errno_; }
  // The cause alone: the system's text of the errno value, or what went wrong.
  std::string reason() const;

  friend bool operator==(const OwnedCommandFailure& a, const OwnedCommandFailure& b) {
    return a.case_ == b.case_ && a.errno_ == b.errno_;
  }

 private:
  OwnedCommandFailure(Case c, std::int32_t errnoValue, const std::string& description);
  Case case_;
  std::int32_t errno_ = 0;
};

}  // namespace quorbelui::guardian
