#pragma once
// The error of the live application runtime. Its invalid-request case carries
// a text that is the whole description.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class LiveRuntimeFailure : public Error {
 public:
  enum class Case { invalidRequest };

  static LiveRuntimeFailure invalidRequest(const std::string& text) {
    return LiveRuntimeFailure(Case::invalidRequest, text);
  }

  Case errorCase() const { return case_; }

 private:
  LiveRuntimeFailure(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::cli
