#pragma once
// Replaying a tree delta onto a tree. Every entry must be used exactly where it
// points; otherwise the replay fails with a TreeDiffError and gives no tree.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/delta/tree_delta.hpp"
#include "kernel/delta/tree_diff_error.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::TreeDiff {

// The delta during one replay; entries are taken out as they are used, so
// what is left at the end named no node.
struct ReplayState {
  std::unordered_set<NodePath> removed;
  std::unordered_map<NodePath, std::vector<NodeAddition>> additionsByParent;
  std::unordered_map<NodePath, Rect> movesByPath;
  std::unordered_map<NodePath, std::vector<AttributeChange>> changesByPath;

  // Fails with pathNotFound for an addition whose path has no parent.
  static ReplayState of(const TreeDelta& delta);
};

// A child that survived the replay, with the position its "childIndex" change claims.
struct SurvivingChild {
  SemanticNode node;
  std::optional<std::int64_t> targetPosition;
};

SemanticNode apply(const TreeDelta& delta, const SemanticNode& to);

// The replayed node with its subtree, or nothing when the delta removes it.
std::optional<SemanticNode> applyAtNode(SemanticNode node, const NodePath& path, ReplayState& state);

// Sets the node's properties from the changes' `after` values, in order.
void applyAttributeChange(const std::vector<AttributeChange>& changes, SemanticNode& node);

// Takes the child's first "childIndex" change out of the state; its `after`
// cut toward zero is the child's target position.
std::optional<std::int64_t> takeChildIndex(const NodePath& childPath, ReplayState& state);

// The new children: additions at their indices, then children with a target
// position at it, then the others in order in the positions left free.
std::vector<SemanticNode> arrangeChildren(std::vector<SurvivingChild> surviving, std::vector<NodeAddition> additions,
                                          const NodePath& path);

}  // namespace quorbelui::TreeDiff
