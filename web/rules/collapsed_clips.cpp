#include "web/rules/collapsed_clips.hpp"

#include <vector>

#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebPaintSemantics {
namespace {

// At most the clipping rule's tolerance of extent on a clipping axis leaves nothing to see.
constexpr double kCollapsedExtent = 0.5;

// Whether the node clips to no extent on one of its clipping axes the box it measures.
bool clipsToNothing(const SemanticNode& node, const Rect& box) {
  bool x = clipsOverflow(stringAttribute(node, keys::overflowX)) && box.width <= kCollapsedExtent;
  bool y = clipsOverflow(stringAttribute(node, keys::overflowY)) && box.height <= kCollapsedExtent;
  return x || y;
}

}  // namespace

bool collapsesContent(const SemanticNode& node) {
  return clipsToNothing(node, node.frame) ||
         clipsToNothing(node, rectAttribute(keys::contentBox, node.attributes).value_or(node.frame));
}

SemanticNode hideCollapsedContent(SemanticNode tree) {
  struct Entry {
    SemanticNode* node;
    std::vector<Boundary> collapsed;
    bool inFixed;
  };
  std::vector<Entry> stack{{&tree, {}, false}};
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    SemanticNode& node = *entry.node;
    std::vector<Boundary> collapsed = keptBoundaries(entry.collapsed, node, entry.inFixed);
    if (!collapsed.empty()) node.isVisible = false;
    if (node.isVisible != false && collapsesContent(node)) {
      collapsed.push_back(Boundary(Clip::of(node.frame), node));
      // Its own box stays visible when it has extent and paints a background or a border there.
      bool paints = node.attribute(keys::colorBackground) || isTrue(node, keys::decorationPainted);
      if (clipsToNothing(node, node.frame) || !paints) node.isVisible = false;
    }
    bool inFixed = childrenInFixed(node, entry.inFixed);
    for (SemanticNode& child : node.children) stack.push_back({&child, collapsed, inFixed});
  }
  return tree;
}

}  // namespace quorbelui::web::WebPaintSemantics
