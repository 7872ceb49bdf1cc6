#include "web/rules/scroll_clearance.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebLint {
namespace {

// The scroll offsets the document allows from where it was captured, on one axis: back to its start and on to its
// end less the viewport.
struct Travel {
  double back;
  double forward;
};

Travel travel(double boundsStart, double boundsExtent, double viewportStart, double viewportExtent) {
  const double scrolled = viewportStart - boundsStart;
  const double end = boundsExtent - viewportExtent;
  if (!(end > 0)) return {0, 0};
  return {std::max(0.0, scrolled), std::max(0.0, end - scrolled)};
}

// Some offset within the travel moves the band [start, end] into a part of the viewport's band that the fixed band
// leaves free. Scrolling forward moves content towards the start, back towards the end.
bool revealsOnAxis(double start, double end, double fixedStart, double fixedEnd, double viewportStart,
                   double viewportEnd, const Travel& axis) {
  for (auto [low, high] : {std::pair(viewportStart, std::min(fixedStart, viewportEnd)),
                           std::pair(std::max(fixedEnd, viewportStart), viewportEnd)}) {
    if (high - low < end - start) continue;
    if (std::max(low - start, -axis.forward) <= std::min(high - end, axis.back)) return true;
  }
  return false;
}

bool isSticky(const SemanticNode& node) {
  const std::string* position = stringAttribute(node, keys::position);
  return position != nullptr && *position == "sticky";
}

}  // namespace

ScrollClearance::ScrollClearance(const SemanticNode& root) {
  struct Entry {
    const SemanticNode* node;
    std::size_t document;
    bool containedFixed;  // an ancestor holds the fixed elements below it
    bool fixed;
  };
  std::vector<Entry> stack;
  for (const SemanticNode& child : root.children) {
    std::optional<Rect> bounds = rectAttribute(keys::documentBounds, child.attributes);
    std::optional<Rect> viewport = rectAttribute(keys::documentViewport, child.attributes);
    if (!bounds || !viewport) continue;
    documents_.push_back({*bounds, *viewport});
    stack.push_back({&child, documents_.size() - 1, false, false});
  }
  while (!stack.empty()) {
    Entry entry = stack.back();
    stack.pop_back();
    const SemanticNode& node = *entry.node;
    // What is sticky moves with the scroll only part of the way.
    if (isSticky(node)) continue;
    const bool fixed = entry.fixed || WebPaintSemantics::isFixedToViewport(node, entry.containedFixed);
    placements_.emplace(&node, Placement{entry.document, fixed});
    const bool containedFixed = WebPaintSemantics::childrenInFixed(node, entry.containedFixed);
    // A nested document scrolls on its own, in its frame's viewport.
    for (const SemanticNode& child : node.children)
      if (!child.attribute(keys::documentViewport)) stack.push_back({&child, entry.document, containedFixed, fixed});
  }
}

bool ScrollClearance::clears(const SemanticNode& a, const SemanticNode& b, const Rect& overlap) const {
  auto first = placements_.find(&a);
  auto second = placements_.find(&b);
  if (first == placements_.end() || second == placements_.end()) return false;
  if (first->second.document != second->second.document || first->second.fixed == second->second.fixed) return false;
  const Rect& fixed = first->second.fixed ? a.frame : b.frame;
  const Document& document = documents_[first->second.document];
  const Travel down = travel(document.bounds.y, document.bounds.height, document.viewport.y, document.viewport.height);
  const Travel across = travel(document.bounds.x, document.bounds.width, document.viewport.x, document.viewport.width);
  const Rect& view = document.viewport;
  return revealsOnAxis(overlap.y, overlap.maxY(), fixed.y, fixed.maxY(), view.y, view.maxY(), down) ||
         revealsOnAxis(overlap.x, overlap.maxX(), fixed.x, fixed.maxX(), view.x, view.maxX(), across);
}

}  // namespace quorbelui::web::WebLint
