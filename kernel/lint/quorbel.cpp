#include "kernel/lint/quorbel.hpp"

#include "kernel/tree/schema_version.hpp"

namespace quorbelui {

std::optional<Finding::Severity> Finding::severityFromText(std::string_view text) {
  if (text == "error") return Severity::error;
  if (text == "warning") return Severity::warning;
  return std::nullopt;
}

Quorbel::Quorbel(std::string scenario, std::vector<Finding> findings, std::chrono::system_clock::time_point timestamp,
                 std::optional<SemanticNode> tree, std::optional<TreeDelta> delta, Timing timing)
    : schemaVersion(SchemaVersion::current),
      scenario(std::move(scenario)),
      timestamp(foundation::floorToSecond(timestamp)),
      status(derivedStatus(findings)),
      findings(std::move(findings)),
      tree(std::move(tree)),
      delta(std::move(delta)),
      timing(timing) {}

Quorbel::Status Quorbel::derivedStatus(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings)
    if (finding.severity == Finding::Severity::error) return Status::fail;
  return Status::pass;
}

std::optional<Quorbel::Status> Quorbel::statusFromText(std::string_view text) {
  if (text == "PASS") return Status::pass;
  if (text == "FAIL") return Status::fail;
  return std::nullopt;
}

}  // namespace quorbelui
