#include "kernel/lint/flat_tree.hpp"

#include <algorithm>
#include <utility>

#include "kernel/lint/node_checks.hpp"

namespace quorbelui {
namespace {

namespace keys = attribute_keys;

constexpr std::array<std::pair<std::string_view, AttributeKey>, 28> kKeys = {{
    {keys::scrollContainer, AttributeKey::scrollContainer},
    {keys::overlaySurface, AttributeKey::overlaySurface},
    {keys::quorbelRendering, AttributeKey::quorbelRendering},
    {keys::quorbelSizing, AttributeKey::quorbelSizing},
    {keys::appkitRawBoundsX, AttributeKey::appkitRawBoundsX},
    {keys::appkitRawBoundsY, AttributeKey::appkitRawBoundsY},
    {keys::appkitRawBoundsWidth, AttributeKey::appkitRawBoundsWidth},
    {keys::appkitRawBoundsHeight, AttributeKey::appkitRawBoundsHeight},
    {keys::quorbelSuppress, AttributeKey::quorbelSuppress},
    {keys::quorbelFrameTolerance, AttributeKey::quorbelFrameTolerance},
    {keys::colorBackground, AttributeKey::colorBackground},
    {keys::colorForeground, AttributeKey::colorForeground},
    {keys::colorContrast, AttributeKey::colorContrast},
    {keys::focused, AttributeKey::focused},
    {keys::focusFocused, AttributeKey::focusFocused},
    {keys::focusRingVisible, AttributeKey::focusRingVisible},
    {keys::disabled, AttributeKey::disabled},
    {keys::webDisabled, AttributeKey::webDisabled},
    {keys::webIsClickable, AttributeKey::webIsClickable},
    {keys::focusFocusable, AttributeKey::focusFocusable},
    {keys::webIsFocusable, AttributeKey::webIsFocusable},
    {keys::focusTabIndex, AttributeKey::focusTabIndex},
    {keys::webTabIndex, AttributeKey::webTabIndex},
    {keys::focusOrder, AttributeKey::focusOrder},
    {keys::motionReducedMotionRequested, AttributeKey::motionReducedMotionRequested},
    {keys::motionHasActiveAnimation, AttributeKey::motionHasActiveAnimation},
    {keys::motionPrefersReducedMotionMatch, AttributeKey::motionPrefersReducedMotionMatch},
    {keys::motionSettled, AttributeKey::motionSettled},
}};

using SortedKeys = std::array<std::pair<std::string_view, AttributeKey>, kKeys.size()>;

constexpr SortedKeys sortedKeys() {
  SortedKeys sorted = kKeys;
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

constexpr SortedKeys kSortedKeys = sortedKeys();

std::size_t nodeCount(const SemanticNode& root) {
  std::size_t count = 0;
  std::vector<const SemanticNode*> pending{&root};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    ++count;
    for (const SemanticNode& child : node->children) pending.push_back(&child);
  }
  return count;
}

}  // namespace

std::optional<AttributeKey> FlatTree::internedKey(std::string_view name) {
  auto it = std::lower_bound(kSortedKeys.begin(), kSortedKeys.end(), name,
                             [](const auto& entry, std::string_view wanted) { return entry.first < wanted; });
  if (it == kSortedKeys.end() || it->first != name) return std::nullopt;
  return it->second;
}

inline void FlatTree::addPlace(Role::Kind kind, Index at) {
  Index parent = parent_[at];
  depth_.push_back(parent == none ? 0 : depth_[parent] + 1);
  end_.push_back(at + 1);
  kinds_.push_back(kind);
}

inline std::uint16_t FlatTree::commonFlags(const Role& role, const Rect& frame, bool text,
                                           std::optional<bool> isVisible, bool zIndex, bool textMetrics) {
  std::uint16_t flags = 0;
  bool area = !frame.isEmpty();
  if (area) flags |= kArea;
  if (textMetrics) flags |= kMetrics;
  bool shown = isVisible != false;
  if (shown) flags |= kShown;
  if (shown && area && role.kind() != Role::Kind::spacer) flags |= kShownWithArea;
  if (zIndex) flags |= kZIndex;
  if (role.isInteractive()) flags |= kInteractive;
  if (text) flags |= kText;
  return flags;
}

inline void FlatTree::addPlain(const PreOrderNodes::Outline& node, Index at) {
  addPlace(node.role.kind(), at);
  attributeBegin_.push_back(static_cast<std::uint32_t>(attributes_.size()));
  std::uint16_t flags = commonFlags(node.role, frames_[at], node.text, node.isVisible, node.zIndex, node.textMetrics);
  // Without attributes the painted frame is the frame.
  if (flags & kArea) flags |= kPaintedArea;
  flags_.push_back(flags);
}

FlatTree::FlatTree(const SemanticNode& root) {
  // Counted first, so that each array is allocated once at its size.
  std::size_t count = nodeCount(root);
  nodes_.reserve(count);
  parent_.reserve(count);
  frames_.reserve(count);
  reserve(count);
  std::vector<std::pair<const SemanticNode*, Index>> pending{{&root, none}};
  while (!pending.empty()) {
    auto [node, parent] = pending.back();
    pending.pop_back();
    auto at = static_cast<Index>(nodes_.size());
    nodes_.push_back(node);
    parent_.push_back(parent);
    frames_.push_back(node->frame);
    add(*node, at);
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
      pending.emplace_back(&*child, at);
  }
  finish();
}

// The view reads the records where they are and takes their parents and frames over as its own.
FlatTree::FlatTree(PreOrderNodes preOrder)
    : owned_(std::move(preOrder)), parent_(owned_.releaseParents()), frames_(owned_.releaseFrames()) {
  reserve(parent_.size());
  // Most nodes have a fixed role and no attributes: their outline describes them.
  owned_.forEachOutline([&](std::size_t at, const PreOrderNodes::Outline& outline) {
    if (outline.attributes || outline.role.isCustom())
      add(node(static_cast<Index>(at)), static_cast<Index>(at));
    else
      addPlain(outline, static_cast<Index>(at));
  });
  finish();
}

void FlatTree::reserve(std::size_t count) {
  depth_.reserve(count);
  end_.reserve(count);
  kinds_.reserve(count);
  flags_.reserve(count);
  attributeBegin_.reserve(count + 1);
  attributeBegin_.push_back(0);
}

void FlatTree::finish() {
  // In pre-order a subtree ends where the subtree of its last descendant ends.
  childCount_.assign(size(), 0);
  for (std::size_t at = size(); at-- > 1;) {
    end_[parent_[at]] = std::max(end_[parent_[at]], end_[at]);
    ++childCount_[parent_[at]];
  }
  // An open menu, one with items, is an overlay surface; the nodes a view
  // holds carry no children to tell.
  for (std::size_t at = 0; at < size(); ++at)
    if (kinds_[at] == Role::Kind::menu && childCount_[at] > 0) flags_[at] |= kOverlaySurface;
}

const SemanticNode& FlatTree::wholeTree(std::optional<SemanticNode>& storage) const {
  if (!nodes_.empty()) return *nodes_[0];
  // Each subtree assembled after its own subtrees, from the last node back.
  std::vector<SemanticNode> built;
  built.reserve(size());
  for (Index at = 0; at < size(); ++at) built.push_back(node(at).semanticNode());
  for (std::size_t at = built.size(); at-- > 0;) {
    std::vector<SemanticNode>& children = built[at].children;
    forEachChild(static_cast<Index>(at), [&](Index child) { children.push_back(std::move(built[child])); });
  }
  storage = std::move(built[0]);
  return *storage;
}

const Rect& FlatTree::rawBounds(Index at) const {
  auto it = std::lower_bound(rawBounds_.begin(), rawBounds_.end(), at,
                             [](const auto& entry, Index wanted) { return entry.first < wanted; });
  return it->second;
}

void FlatTree::add(NodeView node, Index at) {
  addPlace(node.role.kind(), at);

  for (const auto& [name, value] : node.attributes)
    if (std::optional<AttributeKey> key = internedKey(name)) attributes_.push_back({*key, &value});
  attributeBegin_.push_back(static_cast<std::uint32_t>(attributes_.size()));

  // Each test once per node, with the tree's own definitions; the tests
  // that read attributes are asked only of nodes that have some.
  std::uint16_t flags = commonFlags(node.role, node.frame, node.text && !node.text->empty(), node.isVisible,
                                    node.zIndex.has_value(), node.textMetrics != nullptr);
  bool attributed = !node.attributes.empty();
  if (attributed) {
    flags |= kAttributes;
    Rect painted = node.paintedFrame();
    if (!(painted == node.frame)) {
      flags |= kRawBounds;
      rawBounds_.emplace_back(at, painted);
    }
    if (!painted.isEmpty()) flags |= kPaintedArea;
    if (node.isSystemRendering()) flags |= kSystemRendering;
    if (node.isScrollContainer()) flags |= kScrollContainer;
  } else if (flags & kArea) {
    flags |= kPaintedArea;
  }
  bool custom = node.role.isCustom();
  // A menu with items is marked once the children are counted.
  if ((attributed || custom) && node.declaresOverlaySurface()) flags |= kOverlaySurface;
  if (custom && quorbelui::isZStack(node.role)) flags |= kZStack;
  flags_.push_back(flags);
}

}  // namespace quorbelui
