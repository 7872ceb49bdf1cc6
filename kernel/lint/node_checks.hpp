#pragma once
// Node tests that many rules share.

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/attribute_keys.hpp"
#include "kernel/tree/node_view.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {

// `isVisible` is not false: a missing value counts as visible.
inline bool isShown(const SemanticNode& node) { return node.isVisible != false; }
inline bool isShown(const NodeView& node) { return node.isVisible != false; }

inline bool isSpacer(const SemanticNode& node) { return node.role.kind() == Role::Kind::spacer; }
inline bool isSpacer(const NodeView& node) { return node.role.kind() == Role::Kind::spacer; }

// Visible, with a non-empty frame, and not a spacer.
inline bool isShownWithArea(const SemanticNode& node) {
  return isShown(node) && !node.frame.isEmpty() && !isSpacer(node);
}

// Shown with area and drawn by the application itself, not by a system framework.
inline bool isMeasurable(const SemanticNode& node) { return isShownWithArea(node) && !node.isSystemRendering(); }

// A role whose identifier, lowercased, is "zstack" declares the layering of its children.
inline bool isZStack(const Role& role) {
  // Only custom roles can lowercase to it; the fixed identifiers never do.
  return role.isCustom() && foundation::toLowerCase(role.identifier()) == "zstack";
}

// The attribute when it holds a boolean.
inline std::optional<bool> boolAttribute(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value ? value->boolValue() : std::nullopt;
}

inline std::optional<double> numberAttribute(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value ? value->numberValue() : std::nullopt;
}

inline void appendFinding(std::vector<Finding>& findings, std::optional<Finding> finding) {
  if (finding) findings.push_back(std::move(*finding));
}

}  // namespace quorbelui
