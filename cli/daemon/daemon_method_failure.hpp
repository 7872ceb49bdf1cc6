#pragma once
// A method's failure that carries findings for the response besides its
// text, as the web methods' unavailability finding, or passes on another
// answer's text and findings unchanged.

#include <optional>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class DaemonMethodFailure : public Error {
 public:
  DaemonMethodFailure(const std::string& text, std::vector<Finding> findings)
      : Error(text), findings_(std::move(findings)) {}
  // The failure of an inner answer, whose findings may be absent.
  static DaemonMethodFailure passedOn(const std::string& text, std::optional<std::vector<Finding>> findings) {
    DaemonMethodFailure failure(text, findings.value_or(std::vector<Finding>{}));
    failure.findingsAbsent_ = !findings;
    return failure;
  }
  const std::vector<Finding>& findings() const { return findings_; }
  // The findings as the response carries them.
  std::optional<std::vector<Finding>> responseFindings() const {
    if (findingsAbsent_) return std::nullopt;
    return findings_;
  }

 private:
  std::vector<Finding> findings_;
  bool findingsAbsent_ = false;
};

}  // namespace quorbelui::cli
