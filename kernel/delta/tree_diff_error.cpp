#include "kernel/delta/tree_diff_error.hpp"

namespace quorbelui {

TreeDiffError TreeDiffError::pathNotFound(NodePath path) {
  std::string text = "no node at path '" + path.description() + "'";
  return TreeDiffError(Case::pathNotFound, std::move(path), 0, {}, text);
}

TreeDiffError TreeDiffError::indexOutOfRange(NodePath parent, std::int64_t index) {
  std::string text = "index " + std::to_string(index) + " out of range under '" + parent.description() + "'";
  return TreeDiffError(Case::indexOutOfRange, std::move(parent), index, {}, text);
}

TreeDiffError TreeDiffError::conflictingIndex(NodePath parent, std::int64_t index) {
  std::string text = "index " + std::to_string(index) + " claimed twice under '" + parent.description() + "'";
  return TreeDiffError(Case::conflictingIndex, std::move(parent), index, {}, text);
}

TreeDiffError TreeDiffError::malformedChange(std::string key) {
  std::string text = "change key '" + key + "' is unknown or carried a wrong value";
  return TreeDiffError(Case::malformedChange, {}, 0, std::move(key), text);
}

TreeDiffError TreeDiffError::rootRemoved() {
  return TreeDiffError(Case::rootRemoved, {}, 0, {}, "delta removed the tree root");
}

}  // namespace quorbelui
