#pragma once
// The error of the live application runtime. Its invalid-request case carries
// a text that is the whole description.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class LiveRuntimeFailure : public Error {
 public:
  enum class Kind { invalidRequest };

  static LiveRuntimeFailure invalidRequest(const std::string& text) {
    return LiveRuntimeFailure(Kind::invalidRequest, text);
  }

  Kind kind() const { return kind_; }

 private:
  LiveRuntimeFailure(Kind kind, const std::string& text) : Error(text), kind_(kind) {}
  Kind kind_;
};

}  // namespace quorbelui::cli
