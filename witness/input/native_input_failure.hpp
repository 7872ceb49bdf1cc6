#pragma once
// Why synthetic input could not be posted to an application.

#include <cstdint>
#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {

class NativeInputFailure : public Error {
 public:
  enum class Case {
    processUnavailable,
    invalidPID,
    invalidPoint,
    invalidKeyChord,
    emptyText,
    permissionDenied,
    eventCreationFailed,
    targetWindowUnavailable
  };

  static NativeInputFailure processUnavailable(long pid);
  static NativeInputFailure invalidPID();
  static NativeInputFailure invalidPoint();
  static NativeInputFailure invalidKeyChord();
  static NativeInputFailure emptyText();
  static NativeInputFailure permissionDenied();
  static NativeInputFailure eventCreationFailed();
  static NativeInputFailure targetWindowUnavailable();

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }
  friend bool operator==(const NativeInputFailure& a, const NativeInputFailure& b) {
    return a.case_ == b.case_ && a.description() == b.description();
  }

 private:
  NativeInputFailure(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::witness
