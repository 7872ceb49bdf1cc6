#pragma once
// A tree's nodes in pre-order, each without its children, with the index of
// each node's parent: what judging needs of a tree, without the nested copy.
//
// The nodes are kept in blocks of a fixed size, so that a node keeps its
// address while more are added and no block is too large to reuse the
// memory that reading the tree's text freed.

#include <cstdint>
#include <utility>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

class PreOrderNodes {
 public:
  static constexpr std::uint32_t noParent = static_cast<std::uint32_t>(-1);

  // A new empty node after the others, under the node at `parent` (noParent for the root).
  SemanticNode& add(std::uint32_t parent) {
    if (blocks_.empty() || blocks_.back().size() == kBlockSize) blocks_.emplace_back().reserve(kBlockSize);
    parents_.push_back(parent);
    return blocks_.back().emplace_back();
  }

  std::size_t size() const { return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlockSize + blocks_.back().size(); }
  const SemanticNode& operator[](std::size_t at) const { return blocks_[at / kBlockSize][at % kBlockSize]; }
  friend bool operator==(const PreOrderNodes&, const PreOrderNodes&) = default;

  // The parents, handed over to a reader that keeps them itself; the nodes stay.
  std::vector<std::uint32_t> releaseParents() { return std::move(parents_); }

 private:
  static constexpr std::size_t kBlockSize = 1024;
  std::vector<std::vector<SemanticNode>> blocks_;
  std::vector<std::uint32_t> parents_;
};

}  // namespace quorbelui
