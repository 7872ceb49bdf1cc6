#pragma once
// Generated semantic trees for the benchmarks.

#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::bench {

// A tree of about `count` nodes, ten children per node, every node with an id,
// a frame, a text and one attribute.
inline SemanticNode generatedTree(int count) {
  SemanticNode root;
  root.id = "root";
  std::vector<SemanticNode*> level{&root};
  int made = 1;
  while (made < count) {
    std::vector<SemanticNode*> next;
    for (SemanticNode* parent : level) {
      parent->children.reserve(10);
      for (int i = 0; i < 10 && made < count; ++i, ++made) {
        SemanticNode child;
        child.id = "n" + std::to_string(made);
        child.frame = Rect{double(i * 10), double(made % 97), 100, 20};
        child.text = "label " + std::to_string(made);
        child.attributes.emplace("color.background", "#ffffff");
        parent->children.push_back(std::move(child));
      }
    }
    for (SemanticNode* parent : level)
      for (SemanticNode& child : parent->children) next.push_back(&child);
    level = std::move(next);
  }
  return root;
}

}  // namespace quorbelui::bench
