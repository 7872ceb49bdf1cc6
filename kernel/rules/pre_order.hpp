#pragma once
// Visits a tree in pre-order (a node, then each child's subtree in child
// order) without materialising the node list: the rules walk trees of
// hundreds of thousands of nodes, and an explicit stack keeps deep trees off
// the call stack.

#include <vector>

#include "kernel/semantic_node.hpp"

namespace quorbelui {

template <typename Visit>
void forEachInPreOrder(const SemanticNode& root, Visit&& visit) {
  std::vector<const SemanticNode*> pending{&root};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    visit(*node);
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) pending.push_back(&*child);
  }
}

}  // namespace quorbelui
