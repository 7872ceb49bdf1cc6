#pragma once
// The overlap inspection as a session runs it with a browser that confirms
// every overlap it is asked about: a first pass gathers the probes, a second
// takes each probed pair as confirmed.

#include <cstdint>
#include <vector>

#include "web/rules/overlap_measurement.hpp"

namespace quorbelui::web::testing {

inline std::vector<Finding> inspectConfirmed(const SemanticNode& root, const LintContext& context, std::int64_t units) {
  WebLint::OverlapConfirmation asked;
  WebLint::OverlapCauses firstCauses;
  WebLint::WorkBudget first(units);
  WebLint::inspectOverlaps(root, context, first, asked, firstCauses);
  WebLint::OverlapConfirmation confirmed;
  for (const WebLint::CoverProbe& probe : asked.probes) confirmed.evidence[probe.pair] = true;
  WebLint::OverlapCauses causes;
  WebLint::WorkBudget second(units);
  return WebLint::inspectOverlaps(root, context, second, confirmed, causes);
}

}  // namespace quorbelui::web::testing
