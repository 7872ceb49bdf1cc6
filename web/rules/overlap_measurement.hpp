#pragma once
// Overlap of painted geometry within one overlap context: siblings, and leaves
// under different parents, compared fragment by fragment, each overlap
// classified as a defect, as unverified paint, or as harmless by a hit-target probe.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kernel/lint/lint_context.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/rules/cover_confirmation.hpp"
#include "web/rules/overlap_causes.hpp"
#include "web/rules/work_budget.hpp"

namespace quorbelui::web::WebLint {

struct OverlapMeasurement {
  Rect rect;
  bool fontBoxOnly = false;
  // Letters of one part of a drawing meet only the box of another's outline (a curve, a line, a polygon): the
  // geometry alone says nothing, and only the browser's answer makes a finding.
  bool outlineBoxesOnly = false;
  friend bool operator==(const OverlapMeasurement&, const OverlapMeasurement&) = default;
};

struct CrossParentCandidate {
  const SemanticNode* node;
  std::string parentPath;
  // The node or an ancestor below the root is positioned: it paints over what lies in normal flow.
  bool positioned = false;
  // The structural path of the nearest ancestor that paints a face of its own (a background or a border), or empty.
  std::string facePath;
};

// Sibling findings, then cross-parent findings, for the root of an annotated context. The confirmation's evidence
// settles would-be errors and receives the probes of those it does not settle; a pair inside a pair the causes
// already hold is not judged again.
std::vector<Finding> inspectOverlaps(const SemanticNode& root, const LintContext& context, WorkBudget& budget,
                                     OverlapConfirmation& confirmation, OverlapCauses& causes);
// The same without evidence, for one context alone.
std::vector<Finding> inspectOverlaps(const SemanticNode& root, const LintContext& context, WorkBudget& budget);

// The leaves (and controls and images taken whole) that are compared across parents.
void collectCrossParentCandidates(const SemanticNode& node, std::string parentPath, bool stacked,
                                  std::vector<CrossParentCandidate>& candidates);

std::optional<OverlapMeasurement> measureOverlap(const SemanticNode& a, const SemanticNode& b, WorkBudget& budget);

// The rectangles in which the node paints: its measured fragments, or its frame,
// clipped by "web.paintClip".
std::vector<Rect> overlapFragments(const SemanticNode& node, WorkBudget& budget);

// The same fragments, each of a text narrowed to the band its glyphs fill where the browser measured them: where the
// text's letters paint, not its font box.
std::vector<Rect> glyphFragments(const SemanticNode& node, WorkBudget& budget);

// Calls visit(i, j, measurement), in the order of i and then j, for each pair (i, j), i < j, of the nodes whose
// frames intersect and whose overlap measures; with `groups` (one per node), pairs of one group are skipped, as the
// cross-parent comparison has it. The budget pays for the work done: one unit for each pair that a sweep down the
// page compares (pairs far apart vertically are never compared) and what measureOverlap spends.
void forEachOverlappingPair(const std::vector<const SemanticNode*>& nodes, const std::vector<std::size_t>* groups,
                            WorkBudget& budget,
                            const std::function<void(std::size_t, std::size_t, const OverlapMeasurement&)>& visit);

}  // namespace quorbelui::web::WebLint
