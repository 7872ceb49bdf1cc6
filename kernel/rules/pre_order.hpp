#pragma once
// Visits a tree in pre-order (a node, then each child's subtree in child
// order) without materialising the node list: the rules walk trees of
// hundreds of thousands of nodes, and an explicit stack keeps deep trees off
// the call stack.

#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

// Asks for a node waiting on a walk's stack to be brought into the cache: a
// large tree does not fit there, and the wait hides the memory latency.
inline void prefetchNode(const SemanticNode& node) {
  __builtin_prefetch(&node);
  __builtin_prefetch(&node.frame);
  __builtin_prefetch(&node.attributes);
  __builtin_prefetch(&node.isVisible);
  __builtin_prefetch(&node.children);
}

template <typename Visit>
void forEachInPreOrder(const SemanticNode& root, Visit&& visit) {
  std::vector<const SemanticNode*> pending{&root};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    visit(*node);
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
      prefetchNode(*child);
      pending.push_back(&*child);
    }
  }
}

}  // namespace quorbelui
