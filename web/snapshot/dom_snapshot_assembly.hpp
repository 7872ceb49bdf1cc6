#pragma once
// Turns a DOM snapshot result (one string table, one table set per document)
// into one SemanticNode tree for a viewport: "web/root" over the top-level
// nodes of the first document, every embedded document attached under the
// node of the element that owns its frame.

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/snapshot/computed_styles.hpp"

namespace quorbelui::web::DOMSnapshotAssembly {

inline constexpr std::string_view rootID = "web/root";
// The failure detail of an inline element whose measured fragments no longer fit its box in the snapshot.
inline constexpr std::string_view inlineGeometryChanged = "DOM snapshot: inline geometry changed during capture";

// Throws WebBrowserError invalidCDPResponse at the first fault; never repairs.
SemanticNode assemble(const CDPValue::Object& snapshot, const Rect& viewport,
                      const std::vector<std::string>& redacting);

// An element that the assembly marks as an inline candidate.
struct InlineCandidate {
  std::string frame;
  std::int64_t backendID = 0;
};

// The inline candidates of every document, in document order, read from the
// snapshot's tables without building a tree. Throws what reading the tables
// for an assembly throws.
std::vector<InlineCandidate> inlineCandidates(const CDPValue::Object& snapshot);

// The elements of the first document whose own transform moves or reshapes their box, in document order, at most
// `limit` of them. Throws what reading the tables for an assembly throws.
struct TransformedElements {
  std::string frame;
  std::vector<std::int64_t> backendIDs;
};
TransformedElements transformedElements(const CDPValue::Object& snapshot, std::size_t limit);

// The backend ids of the first document's range inputs that have a box, in document order, at most `limit` of
// them. Throws what reading the tables for an assembly throws.
std::vector<std::int64_t> rangeInputs(const CDPValue::Object& snapshot, std::size_t limit);

// Assigns "<parent>/<role>[<index>]" paths below the root in place.
void assignStructuralPaths(SemanticNode& root, std::string_view rootPath);

// Sets "motion.reducedMotionRequested", "motion.prefersReducedMotionMatch"
// and "motion.hasActiveAnimation" (count > 0) on the node alone.
SemanticNode annotateMotionTelemetry(SemanticNode node, bool reducedMotionRequested, bool prefersReducedMotionMatch,
                                     std::int64_t runningAnimationCount);

}  // namespace quorbelui::web::DOMSnapshotAssembly
