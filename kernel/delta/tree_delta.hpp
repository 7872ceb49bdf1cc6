#pragma once
// How one semantic tree became another.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tree/attribute_value.hpp"
#include "kernel/tree/geometry.hpp"
#include "kernel/tree/node_path.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

struct AttributeChange {
  std::string key;
  std::optional<AttributeValue> before;
  std::optional<AttributeValue> after;

  static constexpr std::string_view idKey = "id";
  static constexpr std::string_view roleKey = "role";
  static constexpr std::string_view textKey = "text";
  static constexpr std::string_view isVisibleKey = "isVisible";
  static constexpr std::string_view zIndexKey = "zIndex";
  static constexpr std::string_view structuralPathKey = "structuralPath";
  static constexpr std::string_view intrinsicWidthKey = "textMetrics.intrinsicWidth";
  static constexpr std::string_view renderedLineCountKey = "textMetrics.renderedLineCount";
  static constexpr std::string_view idealLineCountKey = "textMetrics.idealLineCount";
  static constexpr std::string_view childIndexKey = "childIndex";
  static constexpr std::string_view attributePrefix = "attributes.";

  static std::string attributeKey(std::string_view attribute) {
    return std::string(attributePrefix) + std::string(attribute);
  }

  friend bool operator==(const AttributeChange&, const AttributeChange&) = default;
};

struct NodeAddition {
  NodePath path;
  std::int64_t index = 0;
  SemanticNode node;
  friend bool operator==(const NodeAddition&, const NodeAddition&) = default;
};

struct NodeMove {
  NodePath path;
  Rect from;
  Rect to;
  friend bool operator==(const NodeMove&, const NodeMove&) = default;
};

struct NodeChange {
  NodePath path;
  std::vector<AttributeChange> changes;
  friend bool operator==(const NodeChange&, const NodeChange&) = default;
};

struct TreeDelta {
  std::vector<NodeAddition> added;
  std::vector<NodePath> removed;
  std::vector<NodeMove> moved;
  std::vector<NodeChange> changed;

  bool isEmpty() const { return added.empty() && removed.empty() && moved.empty() && changed.empty(); }
  // "added <a>, removed <r>, moved <m>, changed <c>"
  std::string summary() const;

  friend bool operator==(const TreeDelta&, const TreeDelta&) = default;
};

}  // namespace quorbelui
