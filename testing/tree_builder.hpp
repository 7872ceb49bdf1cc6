#pragma once
// Short construction of semantic trees for tests: `node(...)` makes a node,
// each `with...` takes a node by value and gives it back with one property set,
// so that a tree reads as one nested expression.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/tree/node_path.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::testing {

// A container with no frame.
inline SemanticNode node(std::string id, std::vector<SemanticNode> children = {}) {
  SemanticNode n;
  n.id = std::move(id);
  n.children = std::move(children);
  return n;
}

inline SemanticNode node(std::string id, Role role, Rect frame, std::vector<SemanticNode> children = {}) {
  SemanticNode n = node(std::move(id), std::move(children));
  n.role = std::move(role);
  n.frame = frame;
  return n;
}

// Nodes of the common roles.
inline SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}) {
  return node(std::move(id), Role::Kind::container, frame, std::move(children));
}
inline SemanticNode button(std::string id, Rect frame) { return node(std::move(id), Role::Kind::button, frame); }
inline SemanticNode text(std::string id, Rect frame) { return node(std::move(id), Role::Kind::text, frame); }
inline SemanticNode custom(std::string id, std::string role, Rect frame, std::vector<SemanticNode> children = {}) {
  return node(std::move(id), Role::custom(std::move(role)), frame, std::move(children));
}

// A 390 x 844 root without id holding the children, with structural paths assigned from "root".
inline SemanticNode screen(std::vector<SemanticNode> children) {
  return node("", Role::Kind::container, Rect{0, 0, 390, 844}, std::move(children)).withAssignedStructuralPaths("root");
}

inline SemanticNode withFrame(SemanticNode n, Rect frame) {
  n.frame = frame;
  return n;
}

inline SemanticNode withText(SemanticNode n, std::string text) {
  n.text = std::move(text);
  return n;
}

inline SemanticNode withAttribute(SemanticNode n, std::string key, AttributeValue value) {
  n.attributes.insert_or_assign(std::move(key), std::move(value));
  return n;
}

inline SemanticNode withVisibility(SemanticNode n, std::optional<bool> isVisible) {
  n.isVisible = isVisible;
  return n;
}

inline SemanticNode hidden(SemanticNode n) { return withVisibility(std::move(n), false); }

inline SemanticNode withZIndex(SemanticNode n, double zIndex) {
  n.zIndex = zIndex;
  return n;
}

inline SemanticNode withMetrics(SemanticNode n, double intrinsicWidth, std::int64_t rendered, std::int64_t ideal) {
  n.textMetrics = TextMetrics{intrinsicWidth, rendered, ideal};
  return n;
}

inline SemanticNode withStructuralPath(SemanticNode n, std::string structuralPath) {
  n.structuralPath = std::move(structuralPath);
  return n;
}

inline NodePath path(std::vector<std::string> segments) { return NodePath{std::move(segments)}; }

}  // namespace quorbelui::testing
