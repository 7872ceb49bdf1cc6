#pragma once
// The node table of the compact wire forms (nodes in pre-order, each with the
// index of its parent): index checks, and rebuilding nested nodes without
// recursion and with the nesting bound of the tree reader.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

// Whether a table index lies in 0 to count-1.
inline bool inRange(std::int64_t index, std::size_t count) {
  return index >= 0 && static_cast<std::uint64_t>(index) < count;
}

// The table positions of each position's children, in ascending order.
using ChildLists = std::vector<std::vector<std::size_t>>;

// Builds the subtree at `root`: `makeNode(position)` gives a node without
// children, or none to reject the form. Gives none when any node is rejected
// or the subtree nests deeper than kMaxTreeDepth levels.
template <typename MakeNode>
std::optional<SemanticNode> buildSubtree(std::size_t root, const ChildLists& children, MakeNode&& makeNode) {
  struct Frame {
    std::size_t position;
    std::size_t nextChild;
    SemanticNode node;
  };
  std::optional<SemanticNode> first = makeNode(root);
  if (!first) return std::nullopt;
  std::vector<Frame> stack;
  stack.push_back({root, 0, std::move(*first)});
  while (true) {
    Frame& top = stack.back();
    const auto& list = children[top.position];
    if (top.nextChild < list.size()) {
      std::size_t child = list[top.nextChild++];
      if (stack.size() >= static_cast<std::size_t>(kMaxTreeDepth)) return std::nullopt;
      std::optional<SemanticNode> node = makeNode(child);
      if (!node) return std::nullopt;
      stack.push_back({child, 0, std::move(*node)});
      continue;
    }
    SemanticNode done = std::move(top.node);
    stack.pop_back();
    if (stack.empty()) return done;
    stack.back().node.children.push_back(std::move(done));
  }
}

}  // namespace quorbelui::cli
