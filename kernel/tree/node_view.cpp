#include "kernel/tree/node_view.hpp"

#include <algorithm>
#include <array>

#include "kernel/tree/attribute_keys.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {
namespace {

constexpr std::array<std::string_view, 5> kOverlayRoleIdentifiers = {"axpopover", "axsheet", "axdialog", "axdrawer",
                                                                     "axhelptag"};

bool isTextAttribute(const AttributeValue* value, std::string_view wanted) {
  const std::string* text = value ? value->stringIf() : nullptr;
  return text && *text == wanted;
}

}  // namespace

AttributesView::const_iterator AttributesView::find(std::string_view key) const {
  const_iterator at = std::lower_bound(begin(), end(), key, [](const value_type& entry, std::string_view wanted) {
    return std::string_view(entry.first) < wanted;
  });
  return at != end() && at->first == key ? at : end();
}

const AttributeValue* NodeView::attribute(std::string_view key) const {
  AttributesView::const_iterator it = attributes.find(key);
  return it == attributes.end() ? nullptr : &it->second;
}

std::string NodeView::identity() const {
  if (!id.empty()) return std::string(id);
  std::string_view path = structuralPath;
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return {};
  auto slash = path.rfind('/');
  return "@" + std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool NodeView::isScrollContainer() const {
  const AttributeValue* value = attribute(SemanticNode::scrollContainerKey);
  return value && value->boolValue() == true;
}

bool NodeView::declaresOverlaySurface() const {
  if (const AttributeValue* value = attribute(SemanticNode::overlaySurfaceKey); value && value->boolValue() == true)
    return true;
  if (!role.isCustom()) return false;  // no fixed role identifier lowercases to an overlay identifier
  std::string lowered = foundation::toLowerCase(role.identifier());
  return std::find(kOverlayRoleIdentifiers.begin(), kOverlayRoleIdentifiers.end(), lowered) !=
         kOverlayRoleIdentifiers.end();
}

bool NodeView::isSystemRendering() const {
  return isTextAttribute(attribute(SemanticNode::systemRenderingKey), SemanticNode::systemRenderingValue);
}

bool NodeView::isSizedByFitting() const {
  return isTextAttribute(attribute(SemanticNode::sizingKey), SemanticNode::fittedSizingValue);
}

Rect NodeView::paintedFrame() const {
  std::array<double, 4> members{};
  for (std::size_t i = 0; i < attribute_keys::appkitRawBounds.size(); ++i) {
    const AttributeValue* value = attribute(attribute_keys::appkitRawBounds[i]);
    auto number = value ? value->numberValue() : std::nullopt;
    if (!number) return frame;
    members[i] = *number;
  }
  return Rect{members[0], members[1], members[2], members[3]};
}

SemanticNode NodeView::semanticNode() const {
  SemanticNode node;
  node.id = std::string(id);
  node.role = role;
  node.frame = frame;
  if (text) node.text = std::string(*text);
  node.attributes = Attributes(attributes.begin(), attributes.end());
  node.isVisible = isVisible;
  node.zIndex = zIndex;
  if (textMetrics) node.textMetrics = *textMetrics;
  node.structuralPath = std::string(structuralPath);
  return node;
}

bool operator==(const NodeView& a, const NodeView& b) {
  return a.id == b.id && a.role == b.role && a.frame == b.frame && a.text == b.text && a.attributes == b.attributes &&
         a.isVisible == b.isVisible && a.zIndex == b.zIndex &&
         (a.textMetrics && b.textMetrics ? *a.textMetrics == *b.textMetrics : a.textMetrics == b.textMetrics) &&
         a.structuralPath == b.structuralPath;
}

}  // namespace quorbelui
