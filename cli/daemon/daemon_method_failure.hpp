#pragma once
// A method's failure that carries findings for the response besides its
// text, as the web methods' unavailability finding.

#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class DaemonMethodFailure : public Error {
 public:
  DaemonMethodFailure(const std::string& text, std::vector<Finding> findings)
      : Error(text), findings_(std::move(findings)) {}
  const std::vector<Finding>& findings() const { return findings_; }

 private:
  std::vector<Finding> findings_;
};

}  // namespace quorbelui::cli
