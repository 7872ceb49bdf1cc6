#pragma once
// A read-only, flat view of one tree, built once per judgement: the nodes in
// pre-order, and what the rules read of each node in contiguous arrays
// (frames, painted frames, roles, parents, depths, subtree ends, the node
// tests many rules share, and the attributes they read, by interned key).
// Rules walk these arrays instead of the nodes and their attribute maps, and
// read the rest of a node through a NodeView. A view built over a tree points
// into it, and the tree must outlive it; a view built from a document's nodes
// in pre-order holds their records itself, each without children.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kernel/tree/attribute_keys.hpp"
#include "kernel/tree/node_view.hpp"
#include "kernel/tree/pre_order_nodes.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

// The attribute keys that the rules read, each interned to a small number.
enum class AttributeKey : std::uint8_t {
  scrollContainer,
  overlaySurface,
  quorbelRendering,
  quorbelSizing,
  appkitRawBoundsX,
  appkitRawBoundsY,
  appkitRawBoundsWidth,
  appkitRawBoundsHeight,
  quorbelSuppress,
  quorbelFrameTolerance,
  colorBackground,
  colorForeground,
  colorContrast,
  focused,
  focusFocused,
  focusRingVisible,
  disabled,
  webDisabled,
  webIsClickable,
  focusFocusable,
  webIsFocusable,
  focusTabIndex,
  webTabIndex,
  focusOrder,
  motionReducedMotionRequested,
  motionHasActiveAnimation,
  motionPrefersReducedMotionMatch,
  motionSettled,
};

class FlatTree {
 public:
  using Index = std::uint32_t;
  static constexpr Index none = static_cast<Index>(-1);

  explicit FlatTree(const SemanticNode& root);
  // Takes over the nodes; the first is the root.
  explicit FlatTree(PreOrderNodes preOrder);

  FlatTree(FlatTree&&) = default;
  FlatTree& operator=(FlatTree&&) = default;

  std::size_t size() const { return parent_.size(); }
  // The node's own fields; its children are read through the view.
  NodeView node(Index at) const { return nodes_.empty() ? owned_.view(at, frames_[at]) : NodeView(*nodes_[at]); }
  NodeView root() const { return node(0); }
  // The node's id alone, without the rest of its fields.
  std::string_view id(Index at) const { return nodes_.empty() ? owned_.id(at) : std::string_view(nodes_[at]->id); }
  // The name a finding gives the node: its id, else its structural path.
  std::string_view findingName(Index at) const {
    if (!nodes_.empty()) return nodes_[at]->id.empty() ? nodes_[at]->structuralPath : nodes_[at]->id;
    std::string_view id = owned_.id(at);
    return id.empty() ? owned_.structuralPath(at) : id;
  }
  // The node itself, children and all, in a view built over a tree; a view
  // that holds records has none to give.
  const SemanticNode& treeNode(Index at) const { return *nodes_[at]; }
  // The whole tree: the one the view was built over, else one assembled from
  // the view's nodes into `storage`.
  const SemanticNode& wholeTree(std::optional<SemanticNode>& storage) const;

  // `none` for the root.
  Index parent(Index at) const { return parent_[at]; }
  // The root's is 0.
  std::uint32_t depth(Index at) const { return depth_[at]; }
  // One past the last node of the node's subtree: its descendants are the indices between.
  Index subtreeEnd(Index at) const { return end_[at]; }
  std::uint32_t childCount(Index at) const { return childCount_[at]; }
  // Calls `visit` with each child of the node in order: a child's next sibling begins where its subtree ends.
  template <typename Visit>
  void forEachChild(Index at, Visit&& visit) const {
    for (Index child = at + 1, end = end_[at]; child < end; child = end_[child]) visit(child);
  }

  const Rect& frame(Index at) const { return frames_[at]; }
  // The frame a control really draws ("appkit.rawBounds.*"), else the frame.
  const Rect& paintedFrame(Index at) const { return has(at, kRawBounds) ? rawBounds(at) : frames_[at]; }
  Role::Kind roleKind(Index at) const { return kinds_[at]; }
  const TextMetrics* textMetrics(Index at) const { return has(at, kMetrics) ? node(at).textMetrics : nullptr; }

  // `isVisible` is not false.
  bool isShown(Index at) const { return has(at, kShown); }
  // The frame is not empty (Rect::isEmpty); likewise the painted frame.
  bool hasArea(Index at) const { return has(at, kArea); }
  bool hasPaintedArea(Index at) const { return has(at, kPaintedArea); }
  bool isSpacer(Index at) const { return kinds_[at] == Role::Kind::spacer; }
  // Shown, with a non-empty frame, and not a spacer.
  bool isShownWithArea(Index at) const { return has(at, kShownWithArea); }
  // Shown with area and not drawn by a system framework.
  bool isMeasurable(Index at) const { return has(at, kShownWithArea) && !has(at, kSystemRendering); }
  bool isSystemRendering(Index at) const { return has(at, kSystemRendering); }
  bool isOverlaySurface(Index at) const { return has(at, kOverlaySurface); }
  bool isScrollContainer(Index at) const { return has(at, kScrollContainer); }
  bool isZStack(Index at) const { return has(at, kZStack); }
  bool hasZIndex(Index at) const { return has(at, kZIndex); }
  bool isInteractive(Index at) const { return has(at, kInteractive); }
  bool hasAttributes(Index at) const { return has(at, kAttributes); }
  // A text that is not empty.
  bool hasText(Index at) const { return has(at, kText); }

  // The attribute of the node under the key, or null.
  const AttributeValue* attribute(Index at, AttributeKey key) const {
    for (std::uint32_t e = attributeBegin_[at]; e < attributeBegin_[at + 1]; ++e)
      if (attributes_[e].key == key) return attributes_[e].value;
    return nullptr;
  }
  std::optional<bool> boolAttribute(Index at, AttributeKey key) const {
    const AttributeValue* value = attribute(at, key);
    return value ? value->boolValue() : std::nullopt;
  }
  std::optional<double> numberAttribute(Index at, AttributeKey key) const {
    const AttributeValue* value = attribute(at, key);
    return value ? value->numberValue() : std::nullopt;
  }
  // How far the node's frame edges may lie off: "quorbel.frameTolerance" when a
  // finite number above 0, else 0.
  double frameTolerance(Index at) const {
    std::optional<double> tolerance = numberAttribute(at, AttributeKey::quorbelFrameTolerance);
    return tolerance && std::isfinite(*tolerance) && *tolerance > 0 ? *tolerance : 0;
  }

  // The interned key of an attribute name, when a rule reads it.
  static std::optional<AttributeKey> internedKey(std::string_view name);

 private:
  enum Flag : std::uint16_t {
    kShown = 1 << 0,
    kShownWithArea = 1 << 1,
    kSystemRendering = 1 << 2,
    kOverlaySurface = 1 << 3,
    kScrollContainer = 1 << 4,
    kZStack = 1 << 5,
    kZIndex = 1 << 6,
    kInteractive = 1 << 7,
    kAttributes = 1 << 8,
    kText = 1 << 9,
    kArea = 1 << 10,
    kPaintedArea = 1 << 11,
    kRawBounds = 1 << 12,
    kMetrics = 1 << 13,
  };
  struct Entry {
    AttributeKey key;
    const AttributeValue* value;
  };

  bool has(Index at, Flag flag) const { return (flags_[at] & flag) != 0; }
  const Rect& rawBounds(Index at) const;
  void reserve(std::size_t count);
  // Describes the node at `at`, whose parent is already in parent_.
  void add(NodeView node, Index at);
  // The same for a node of a fixed role without attributes, of which the outline tells all.
  void addPlain(const PreOrderNodes::Outline& node, Index at);
  // The node's depth, subtree end and role kind.
  void addPlace(Role::Kind kind, Index at);
  // The flags of what a node has that every node may have, attributes aside.
  static std::uint16_t commonFlags(const Role& role, const Rect& frame, bool text, std::optional<bool> isVisible,
                                   bool zIndex, bool textMetrics);
  void finish();

  PreOrderNodes owned_;  // the nodes of a view built from pre-order nodes, but their parents and frames
  std::vector<const SemanticNode*> nodes_;  // the nodes of a view built over a tree; empty when owned_ holds them
  std::vector<Index> parent_;
  std::vector<std::uint32_t> depth_;
  std::vector<Index> end_;
  std::vector<std::uint32_t> childCount_;
  std::vector<Rect> frames_;
  std::vector<std::pair<Index, Rect>> rawBounds_;  // the painted frames that differ from the frame, by node
  std::vector<Role::Kind> kinds_;
  std::vector<std::uint16_t> flags_;
  std::vector<std::uint32_t> attributeBegin_;  // one more than nodes: node i's entries run to entry i + 1's begin
  std::vector<Entry> attributes_;
};

}  // namespace quorbelui
