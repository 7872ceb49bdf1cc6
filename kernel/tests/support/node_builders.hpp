#pragma once
// Short builders of semantic nodes for kernel tests.

#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::builders {

inline SemanticNode node(std::string id, Role role, Rect frame, std::vector<SemanticNode> children = {}) {
  SemanticNode n;
  n.id = std::move(id);
  n.role = role;
  n.frame = frame;
  n.children = std::move(children);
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

}  // namespace quorbelui::builders
