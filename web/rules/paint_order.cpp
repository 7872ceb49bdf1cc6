#include "web/rules/paint_order.hpp"

#include <vector>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web::WebLint {
namespace {

bool holdsZIndex(const SemanticNode& node) {
  bool found = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) { found = found || each.zIndex.has_value(); });
  return found;
}

}  // namespace

bool isPositionedBox(const SemanticNode& node) {
  const std::string* position = stringAttribute(node, keys::position);
  return position != nullptr && *position != "static";
}

bool paintsOverEarlierSibling(const SemanticNode& later, const SemanticNode& earlier) {
  return isPositionedBox(later) && !holdsZIndex(later) && !holdsZIndex(earlier);
}

bool paintsOverLaterSibling(const SemanticNode& earlier, const SemanticNode& later) {
  return isPositionedBox(earlier) && !isPositionedBox(later) && !holdsZIndex(earlier) && !holdsZIndex(later);
}

DrawingParts drawingParts(const SemanticNode& root) {
  DrawingParts parts;
  std::vector<std::pair<const SemanticNode*, const SemanticNode*>> pending{{&root, nullptr}};
  while (!pending.empty()) {
    auto [node, drawing] = pending.back();
    pending.pop_back();
    if (drawing) parts.emplace(node, drawing);
    const SemanticNode* childrenDrawing = drawing && !hasTag(*node, "foreignobject") ? drawing
                                          : hasTag(*node, "svg")                    ? node
                                                                                    : nullptr;
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
      pending.emplace_back(&*child, childrenDrawing);
  }
  return parts;
}

bool paintsBoxUnderFloat(const SemanticNode& block, const SemanticNode& floated) {
  if (!stringAttribute(floated, keys::cssFloat) || stringAttribute(block, keys::cssFloat) || isPositionedBox(block) ||
      isTrue(block, keys::inlineCandidate) || block.role.isInteractive() || block.role.kind() == Role::Kind::image)
    return false;
  return !holdsZIndex(block) && !holdsZIndex(floated);
}

}  // namespace quorbelui::web::WebLint
