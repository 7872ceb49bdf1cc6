#pragma once
// The structural diff of two semantic trees: the delta that leads from the
// tree before to the tree after. Children are matched by their segment (the
// id where there is one); pure and total.

#include <string>
#include <string_view>
#include <vector>

#include "kernel/delta/tree_delta.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::TreeDiff {

inline constexpr std::string_view rootSegment = NodePath::rootSegment;

// One segment per child, in order: the id, else "@" and the last structural-path
// piece, else "#<position>". When two segments are equal, every child of the
// node gets its positional segment.
std::vector<std::string> childSegments(const SemanticNode& node);

// Every property that differs between two matched nodes (frame and children
// aside), unsorted.
std::vector<AttributeChange> attributeChanges(const SemanticNode& before, const SemanticNode& after);

TreeDelta compute(const SemanticNode& before, const SemanticNode& after);

}  // namespace quorbelui::TreeDiff
