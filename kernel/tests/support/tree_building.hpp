#pragma once
// Compact construction of semantic trees for the rule tests.

#include <string>
#include <utility>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::testing {

inline SemanticNode node(std::string id, Role role, Rect frame, std::vector<SemanticNode> children = {}) {
  SemanticNode n;
  n.id = std::move(id);
  n.role = std::move(role);
  n.frame = frame;
  n.children = std::move(children);
  return n;
}

// A 390 x 844 root without id holding the children, with structural paths assigned from "root".
inline SemanticNode screen(std::vector<SemanticNode> children) {
  return node("", Role::Kind::container, Rect{0, 0, 390, 844}, std::move(children)).withAssignedStructuralPaths("root");
}

inline SemanticNode with(SemanticNode n, std::string key, AttributeValue value) {
  n.attributes.insert_or_assign(std::move(key), std::move(value));
  return n;
}

inline SemanticNode hidden(SemanticNode n) {
  n.isVisible = false;
  return n;
}

inline SemanticNode visible(SemanticNode n, std::optional<bool> isVisible) {
  n.isVisible = isVisible;
  return n;
}

inline SemanticNode withText(SemanticNode n, std::string text) {
  n.text = std::move(text);
  return n;
}

inline SemanticNode withMetrics(SemanticNode n, double intrinsicWidth, std::int64_t rendered, std::int64_t ideal) {
  n.textMetrics = TextMetrics{intrinsicWidth, rendered, ideal};
  return n;
}

inline SemanticNode withZIndex(SemanticNode n, double zIndex) {
  n.zIndex = zIndex;
  return n;
}

}  // namespace quorbelui::testing
