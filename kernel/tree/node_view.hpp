#pragma once
// A read-only view of one node's own fields, without its children: what the
// judges read of a node, whether it is a SemanticNode or a record of a tree
// read in pre-order. The view points into the storage it was made from, which
// must outlive it.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

// A node's attributes, keys in byte order, each once, read in place.
class AttributesView {
 public:
  using value_type = Attributes::value_type;
  using const_iterator = const value_type*;

  AttributesView() = default;
  AttributesView(std::span<const value_type> entries) : entries_(entries) {}
  AttributesView(const Attributes& attributes)
      : entries_(attributes.data(), attributes.size()) {}  // NOLINT: implicit by design

  const_iterator begin() const { return entries_.data(); }
  const_iterator end() const { return entries_.data() + entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  const_iterator find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != end(); }

  friend bool operator==(const AttributesView& a, const AttributesView& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::span<const value_type> entries_;
};

struct NodeView {
  std::string_view id;
  const Role& role;
  const Rect& frame;
  std::optional<std::string_view> text;
  AttributesView attributes;
  std::optional<bool> isVisible;
  std::optional<double> zIndex;
  const TextMetrics* textMetrics = nullptr;
  std::string_view structuralPath;

  // NOLINTNEXTLINE: implicit by design, a node is viewed where a view is read
  NodeView(const SemanticNode& node)
      : id(node.id),
        role(node.role),
        frame(node.frame),
        text(node.text ? std::optional<std::string_view>(*node.text) : std::nullopt),
        attributes(node.attributes),
        isVisible(node.isVisible),
        zIndex(node.zIndex),
        textMetrics(node.textMetrics ? &*node.textMetrics : nullptr),
        structuralPath(node.structuralPath) {}
  NodeView(std::string_view id, const Role& role, const Rect& frame, std::optional<std::string_view> text,
           AttributesView attributes, std::optional<bool> isVisible, std::optional<double> zIndex,
           const TextMetrics* textMetrics, std::string_view structuralPath)
      : id(id),
        role(role),
        frame(frame),
        text(text),
        attributes(attributes),
        isVisible(isVisible),
        zIndex(zIndex),
        textMetrics(textMetrics),
        structuralPath(structuralPath) {}

  const AttributeValue* attribute(std::string_view key) const;
  // The id, else "@" and the last structural-path piece, else "".
  std::string identity() const;
  bool isScrollContainer() const;
  // "overlaySurface" set, or an overlay role; a menu is one too when it has items, which the view cannot tell.
  bool declaresOverlaySurface() const;
  bool isSystemRendering() const;
  bool isSizedByFitting() const;
  // The frame a control really draws ("appkit.rawBounds.*"), else `frame`.
  Rect paintedFrame() const;

  // A node of these fields, without children.
  SemanticNode semanticNode() const;

  friend bool operator==(const NodeView& a, const NodeView& b);
};

}  // namespace quorbelui
