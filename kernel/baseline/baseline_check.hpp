#pragma once
// Comparing a candidate tree with a baseline: every difference of the snapped
// trees becomes one "baseline-drift" finding.

#include <string>
#include <string_view>
#include <vector>

#include "kernel/baseline/baseline.hpp"
#include "kernel/delta/tree_delta.hpp"
#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui {

struct BaselineComparison {
  std::string scenario;
  TreeDelta delta;
  std::vector<Finding> findings;

  // True when no finding remains (suppressed drift still sits in the delta).
  bool matches() const { return findings.empty(); }
};

namespace BaselineCheck {

inline constexpr std::string_view id = "baseline-drift";

// Never fails. Reads the context's scenario (for suggestions) and severity
// overrides, never its disabled rules. A baseline of an incompatible schema
// gives one error finding on the candidate's root and an empty delta.
BaselineComparison compare(const SemanticNode& candidate, const Baseline& baseline, const LintContext& context);

// "(x, y) widthxheight", such as "(0, 20) 320x44".
std::string frameDescription(const Rect& frame);
// "'<path>' changed: " and the change items sorted, such as "isVisible true → false".
std::string changeDescription(const NodeChange& change);

}  // namespace BaselineCheck
}  // namespace quorbelui
