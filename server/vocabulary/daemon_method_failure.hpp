#pragma once
// A method's failure that carries more for the response than its text: the
// findings of the web methods' unavailability, another answer's text and
// findings passed on unchanged, or the answer a method still returns with its
// failure, as a flow run's unavailable trace.

#include <optional>
#include <string>
#include <vector>

#include "server/vocabulary/daemon_result.hpp"
#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class DaemonMethodFailure : public Error {
 public:
  DaemonMethodFailure(const std::string& text, std::vector<Finding> findings)
      : Error(text), findings_(std::move(findings)) {}
  DaemonMethodFailure(const std::string& text, DaemonResult result) : Error(text), result_(std::move(result)) {}
  // The failure of an inner answer, whose findings may be absent.
  static DaemonMethodFailure passedOn(const std::string& text, std::optional<std::vector<Finding>> findings) {
    DaemonMethodFailure failure(text, std::vector<Finding>{});
    failure.findings_ = std::move(findings);
    return failure;
  }

  // Empty for a failure with a result or without findings.
  const std::vector<Finding>& findings() const { return findings_ ? *findings_ : kNoFindings; }
  // The findings as the response carries them.
  const std::optional<std::vector<Finding>>& responseFindings() const { return findings_; }
  const std::optional<DaemonResult>& result() const { return result_; }

 private:
  static inline const std::vector<Finding> kNoFindings{};
  std::optional<std::vector<Finding>> findings_;
  std::optional<DaemonResult> result_;
};

}  // namespace quorbelui::cli
