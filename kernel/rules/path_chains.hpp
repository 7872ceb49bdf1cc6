#pragma once
// The paths of a tree's nodes as chains of entries, where two entries are the
// same when their identities and structural paths are equal: nodes whose
// paths agree entry by entry share one chain. Chains form a tree of their
// own, numbered with the entry and exit times of a walk over it, so that one
// chain runs through another exactly when its span lies within the other's.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/lint/flat_tree.hpp"
#include "kernel/tree/node_view.hpp"

namespace quorbelui {

class PathChains {
 public:
  static constexpr std::size_t noParent = static_cast<std::size_t>(-1);

  struct Chain {
    std::uint32_t parent;     // the chain one entry shorter; the root's chain is its own parent
    std::uint32_t spanBegin;  // entry time
    std::uint32_t spanEnd;    // the latest entry time of a chain that continues this one
  };

  // The chains of the view's nodes.
  explicit PathChains(const FlatTree& tree);

  // Whether two path entries are the same: equal identities and structural paths.
  static bool sameEntry(NodeView a, NodeView b);

  // The chain of the node at `node`.
  const Chain& of(std::size_t node) const { return chains_[chainOf_[node]]; }

 private:
  std::vector<Chain> chains_;
  std::vector<std::uint32_t> chainOf_;
};

}  // namespace quorbelui
