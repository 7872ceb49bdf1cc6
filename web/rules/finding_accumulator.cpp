#include "web/rules/finding_accumulator.hpp"

namespace quorbelui::web::WebLint {
namespace {

FindingAccumulator::Key keyOf(const Finding& finding) {
  return {finding.rule, std::string(Finding::text(finding.severity)), finding.nodeID, finding.message,
          finding.suggestion};
}

}  // namespace

FindingAccumulator::FindingAccumulator(std::vector<Finding> findings) : values(std::move(findings)) {
  for (const Finding& finding : values) seen_.insert(keyOf(finding));
}

void FindingAccumulator::add(Finding finding) {
  if (seen_.insert(keyOf(finding)).second) values.push_back(std::move(finding));
}

}  // namespace quorbelui::web::WebLint
