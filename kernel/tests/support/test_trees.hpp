#pragma once
// Small builders for semantic trees in tests.

#include <string>
#include <utility>
#include <vector>

#include "kernel/tree/node_path.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::testing {

inline SemanticNode node(std::string id, std::vector<SemanticNode> children = {}) {
  SemanticNode n;
  n.id = std::move(id);
  n.children = std::move(children);
  return n;
}

inline SemanticNode withPath(std::string structuralPath, std::vector<SemanticNode> children = {}) {
  SemanticNode n = node("", std::move(children));
  n.structuralPath = std::move(structuralPath);
  return n;
}

inline SemanticNode framed(SemanticNode n, Rect frame) {
  n.frame = frame;
  return n;
}

inline NodePath path(std::vector<std::string> segments) { return NodePath{std::move(segments)}; }

}  // namespace quorbelui::testing
