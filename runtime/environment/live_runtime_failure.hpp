#pragma once
// The error of the live application runtime: a refused request, input that
// could not be delivered, an application that stayed busy, or observation
// that is not available at all.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class LiveRuntimeFailure : public Error {
 public:
  enum class Case { invalidRequest, inputFailed, busy, unavailable };

  static LiveRuntimeFailure invalidRequest(const std::string& text) {
    return LiveRuntimeFailure(Case::invalidRequest, text);
  }
  static LiveRuntimeFailure inputFailed(const std::string& text) {
    return LiveRuntimeFailure(Case::inputFailed,
                              "native input could not be delivered: " + text + "; no quorbel produced");
  }
  static LiveRuntimeFailure busy(int attempts) {
    return LiveRuntimeFailure(Case::busy, "the app stayed busy (AXError -25204) through " + std::to_string(attempts) +
                                              " read attempts; no quorbel produced");
  }
  static LiveRuntimeFailure unavailable() {
    return LiveRuntimeFailure(Case::unavailable, "native input or observation unavailable; no quorbel produced");
  }

  Case errorCase() const { return case_; }

 private:
  LiveRuntimeFailure(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::cli
