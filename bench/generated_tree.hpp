#pragma once
// Deterministic trees of a given node count for benchmarks: mixed depth,
// text leaves with metrics, attributes, and siblings that overlap.

#include <cstddef>
#include <random>
#include <string>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::bench {

inline SemanticNode generatedTree(std::size_t nodeCount, unsigned seed = 42) {
  std::mt19937 random(seed);
  SemanticNode root;
  root.id = "root";
  root.frame = {0, 0, 1280, 4000};
  std::size_t made = 1;
  // Breadth-first filling keeps the depth mixed: containers hold 2-12 children.
  std::vector<SemanticNode*> open{&root};
  std::size_t next = 0;
  while (made < nodeCount && next < open.size()) {
    SemanticNode* parent = open[next++];
    std::size_t fanout = 2 + random() % 11;
    parent->children.reserve(fanout);
    for (std::size_t i = 0; i < fanout && made < nodeCount; ++i, ++made) {
      SemanticNode child;
      bool container = random() % 3 == 0;
      child.id = random() % 4 == 0 ? std::string() : "n" + std::to_string(made);
      child.role = container ? Role(Role::Kind::container)
                             : Role(random() % 2 ? Role::Kind::text : Role::Kind::button);
      const Rect& p = parent->frame;
      double w = std::max(4.0, p.width * (0.2 + (random() % 60) / 100.0));
      double h = std::max(4.0, p.height / (1 + fanout) * (0.8 + (random() % 50) / 100.0));
      child.frame = {p.x + (random() % 40), p.y + i * h * 0.9, w, h};
      if (!container) {
        child.text = "Label " + std::to_string(made);
        child.textMetrics = TextMetrics{w * 0.8, 1, 1 + static_cast<std::int64_t>(random() % 2)};
        child.attributes.emplace("color.foreground", "#333333");
        child.attributes.emplace("color.contrast", 4.0 + (random() % 30) / 10.0);
      }
      child.isVisible = true;
      parent->children.push_back(std::move(child));
    }
    for (SemanticNode& child : parent->children)
      if (child.role.kind() == Role::Kind::container) open.push_back(&child);
    if (next == open.size() && made < nodeCount) {
      // Every container is full: open the last leaf as a container to keep growing.
      SemanticNode& last = parent->children.back();
      last.role = Role::Kind::container;
      open.push_back(&last);
    }
  }
  return root.withAssignedStructuralPaths("root");
}

}  // namespace quorbelui::bench
