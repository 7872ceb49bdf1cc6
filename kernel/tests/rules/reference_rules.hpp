#pragma once
// Plain, pair-by-pair forms of the rules that the kernel computes with sweeps
// and indexes, written straight from their definitions for comparison.

#include <vector>

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::testing {

std::vector<Finding> referenceDuplicateProbeID(const SemanticNode& root, const LintContext& context);
std::vector<Finding> referenceSiblingOverlap(const SemanticNode& root, const LintContext& context);
std::vector<Finding> referenceContentOverlap(const SemanticNode& root, const LintContext& context);
std::vector<Finding> referenceMisalignment(const SemanticNode& root, const LintContext& context);

}  // namespace quorbelui::testing
