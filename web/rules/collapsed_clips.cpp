#include "web/rules/collapsed_clips.hpp"

#include <vector>

#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"

namespace quorbelui::web::WebPaintSemantics {
namespace {

// At most the clipping rule's tolerance of extent on a clipping axis leaves nothing to see.
constexpr double kCollapsedExtent = 0.5;

bool collapsesContent(const SemanticNode& node) {
  if (node.isVisible == false) return false;
  bool x = clipsOverflow(stringAttribute(node, keys::overflowX)) && node.frame.width <= kCollapsedExtent;
  bool y = clipsOverflow(stringAttribute(node, keys::overflowY)) && node.frame.height <= kCollapsedExtent;
  return x || y;
}

}  // namespace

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
    if (collapsesContent(node)) {
      collapsed.push_back(Boundary(Clip::of(node.frame), node));
      node.isVisible = false;
    }
    bool inFixed = childrenInFixed(node, entry.inFixed);
    for (SemanticNode& child : node.children) stack.push_back({&child, collapsed, inFixed});
  }
  return tree;
}

}  // namespace quorbelui::web::WebPaintSemantics
