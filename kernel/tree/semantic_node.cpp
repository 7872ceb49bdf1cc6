// Whole-tree operations on SemanticNode. Walks use explicit stacks so that
// the depth of a tree never turns into depth of the call stack.

#include <array>
#include <string_view>

#include "kernel/tree/attribute_keys.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {
namespace {

constexpr std::array<std::string_view, 5> kOverlayRoleIdentifiers = {"axpopover", "axsheet", "axdialog", "axdrawer",
                                                                     "axhelptag"};

}  // namespace

const AttributeValue* SemanticNode::attribute(std::string_view key) const {
  auto it = attributes.find(key);
  return it == attributes.end() ? nullptr : &it->second;
}

std::vector<const SemanticNode*> SemanticNode::flattened() const {
  std::vector<const SemanticNode*> order;
  std::vector<const SemanticNode*> pending{this};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    order.push_back(node);
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) pending.push_back(&*child);
  }
  return order;
}

const SemanticNode* SemanticNode::node(std::string_view withID) const {
  if (withID.empty()) return nullptr;
  std::vector<const SemanticNode*> pending{this};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    if (node->id == withID) return node;
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) pending.push_back(&*child);
  }
  return nullptr;
}

std::string SemanticNode::identity() const {
  if (!id.empty()) return id;
  std::string_view path = structuralPath;
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return {};
  auto slash = path.rfind('/');
  return "@" + std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

SemanticNode SemanticNode::withAssignedStructuralPaths(std::string_view rootPath) const {
  SemanticNode copy = *this;
  copy.structuralPath = std::string(rootPath);
  std::vector<SemanticNode*> pending{&copy};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    for (std::size_t i = 0; i < node->children.size(); ++i) {
      SemanticNode& child = node->children[i];
      child.structuralPath = node->structuralPath;
      child.structuralPath += '/';
      child.structuralPath += child.role.identifier();
      child.structuralPath += '[' + std::to_string(i) + ']';
      pending.push_back(&child);
    }
  }
  return copy;
}

SemanticNode SemanticNode::boundingChildren(std::size_t limit) const {
  SemanticNode copy = *this;
  std::vector<SemanticNode*> pending{&copy};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    if (node->children.size() > limit) {
      node->attributes.insert_or_assign(std::string(childrenOmittedKey),
                                        AttributeValue(static_cast<double>(node->children.size() - limit)));
      node->children.resize(limit);
    }
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  return copy;
}

bool SemanticNode::isScrollContainer() const {
  const AttributeValue* value = attribute(scrollContainerKey);
  return value && value->boolValue() == true;
}

bool SemanticNode::isOverlaySurface() const {
  if (const AttributeValue* value = attribute(overlaySurfaceKey); value && value->boolValue() == true) return true;
  if (role.isCustom()) {  // no fixed role identifier lowercases to an overlay identifier
    std::string lowered = foundation::toLowerCase(role.identifier());
    for (std::string_view overlay : kOverlayRoleIdentifiers)
      if (lowered == overlay) return true;
  }
  return role.kind() == Role::Kind::menu && !children.empty();
}

bool SemanticNode::isSystemRendering() const {
  const AttributeValue* value = attribute(systemRenderingKey);
  const std::string* text = value ? value->stringIf() : nullptr;
  return text && *text == systemRenderingValue;
}

bool SemanticNode::isSizedByFitting() const {
  const AttributeValue* value = attribute(sizingKey);
  const std::string* text = value ? value->stringIf() : nullptr;
  return text && *text == fittedSizingValue;
}

Rect SemanticNode::paintedFrame() const {
  std::array<double, 4> members{};
  for (std::size_t i = 0; i < attribute_keys::appkitRawBounds.size(); ++i) {
    const AttributeValue* value = attribute(attribute_keys::appkitRawBounds[i]);
    auto number = value ? value->numberValue() : std::nullopt;
    if (!number) return frame;
    members[i] = *number;
  }
  return Rect{members[0], members[1], members[2], members[3]};
}

}  // namespace quorbelui
