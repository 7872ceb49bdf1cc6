#pragma once
// The error of a hand-over to a project's runner program or of its build: a
// description shown to the user and, for a build interrupted by a signal,
// that signal's number.

#include <optional>
#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class ProjectRunnerFailure : public Error {
 public:
  explicit ProjectRunnerFailure(const std::string& description, std::optional<int> interruption = std::nullopt)
      : Error(description), interruption_(interruption) {}

  const std::optional<int>& interruption() const { return interruption_; }

 private:
  std::optional<int> interruption_;
};

}  // namespace quorbelui::cli
