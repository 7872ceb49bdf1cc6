// Whole-tree operations on SemanticNode. Walks use explicit stacks so that
// the depth of a tree never turns into depth of the call stack.

#include "kernel/tree/semantic_node.hpp"

#include <string_view>

#include "kernel/tree/node_view.hpp"

namespace quorbelui {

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

std::string SemanticNode::identity() const { return NodeView(*this).identity(); }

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

bool SemanticNode::isScrollContainer() const { return NodeView(*this).isScrollContainer(); }

bool SemanticNode::isOverlaySurface() const {
  return NodeView(*this).declaresOverlaySurface() || (role.kind() == Role::Kind::menu && !children.empty());
}

bool SemanticNode::isSystemRendering() const { return NodeView(*this).isSystemRendering(); }

bool SemanticNode::isSizedByFitting() const { return NodeView(*this).isSizedByFitting(); }

Rect SemanticNode::paintedFrame() const { return NodeView(*this).paintedFrame(); }

}  // namespace quorbelui
