#pragma once
// The judged-check record and its findings.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/delta/tree_delta.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/shared_text.hpp"

namespace quorbelui {

struct Finding {
  enum class Severity { error, warning };

  std::string rule;
  Severity severity = Severity::error;
  std::string nodeID;
  std::string message;
  // Shared: a rule gives the same repair to every node it finds.
  std::optional<foundation::SharedText> suggestion;

  static std::string_view text(Severity severity) { return severity == Severity::error ? "error" : "warning"; }
  static std::optional<Severity> severityFromText(std::string_view text);

  // The offscreen rule's warning that placement could not be judged.
  bool isNotJudged() const;

  friend bool operator==(const Finding&, const Finding&) = default;
};

struct Quorbel {
  enum class Status { pass, fail };

  struct Timing {
    std::optional<double> settleMs;
    std::optional<double> evaluateMs;
    std::optional<double> crossValidateMs;
    friend bool operator==(const Timing&, const Timing&) = default;
  };

  std::string schemaVersion;
  std::string scenario;
  foundation::Timestamp timestamp;
  Status status = Status::pass;
  std::vector<Finding> findings;
  std::optional<SemanticNode> tree;
  std::optional<TreeDelta> delta;
  Timing timing;

  // Sets the current schema version, floors the timestamp to the second and derives the status.
  Quorbel(std::string scenario, std::vector<Finding> findings, std::chrono::system_clock::time_point timestamp,
          std::optional<SemanticNode> tree = std::nullopt, std::optional<TreeDelta> delta = std::nullopt,
          Timing timing = {});

  // FAIL exactly when a finding has severity error.
  static Status derivedStatus(const std::vector<Finding>& findings);
  static std::string_view text(Status status) { return status == Status::pass ? "PASS" : "FAIL"; }
  static std::optional<Status> statusFromText(std::string_view text);

  friend bool operator==(const Quorbel&, const Quorbel&) = default;
};

}  // namespace quorbelui
