#include "web/rules/page_scroll_bars.hpp"

#include <algorithm>
#include <string_view>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr double kEdgeTolerance = 1.0;
// A bar is a strip: across its edge at most this share of the box.
constexpr double kStripShare = 0.25;

bool clips(const SemanticNode& node, std::string_view key) {
  return WebPaintSemantics::clipsOverflow(stringAttribute(node, key));
}

// Laid out of the flow, it holds no visible text, and the pointer drags it or a part of it.
bool isDraggedStrip(const SemanticNode& node) {
  const std::string* position = stringAttribute(node, keys::position);
  if (position == nullptr || *position != "absolute") return false;
  bool text = false;
  bool dragged = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    if (each.isVisible == false) return;
    text = text || (each.role.kind() == Role::Kind::text && each.text && !each.text->empty());
    dragged = dragged || isTrue(each, keys::handlesPan);
  });
  return dragged && !text;
}

// The strip runs along the inside of the box's left or right edge, or of its top or bottom edge, no farther from it
// than it is thick: a track at least half as long as the edge, or a thumb drawn without a track, at least twice as
// long as it is thick (as long as the share of the content in view).
bool runsAlongAnEdge(const Rect& bar, const Rect& box) {
  if (bar.x < box.x - kEdgeTolerance || bar.maxX() > box.maxX() + kEdgeTolerance || bar.y < box.y - kEdgeTolerance ||
      bar.maxY() > box.maxY() + kEdgeTolerance)
    return false;
  auto alongEdge = [](double thickness, double length, double edgeLength, double nearGap, double farGap) {
    const double reach = std::max(kEdgeTolerance, thickness);
    return (length >= edgeLength / 2 || length >= 2 * thickness) && (nearGap <= reach || farGap <= reach);
  };
  const bool upright = bar.width <= box.width * kStripShare &&
                       alongEdge(bar.width, bar.height, box.height, bar.x - box.x, box.maxX() - bar.maxX());
  const bool lying = bar.height <= box.height * kStripShare &&
                     alongEdge(bar.height, bar.width, box.width, bar.y - box.y, box.maxY() - bar.maxY());
  return upright || lying;
}

bool liesInside(const SemanticNode& node, const SemanticNode& box) {
  return node.structuralPath.size() > box.structuralPath.size() &&
         node.structuralPath.starts_with(box.structuralPath) &&
         node.structuralPath[box.structuralPath.size()] == '/';
}

}  // namespace

PageScrollBars::PageScrollBars(const SemanticNode& root) {
  forEachInPreOrder(root, [&](const SemanticNode& view) {
    if (!clips(view, keys::overflowX) && !clips(view, keys::overflowY)) return;
    for (const SemanticNode& child : view.children)
      if (child.isVisible != false && isDraggedStrip(child) && runsAlongAnEdge(child.frame, view.frame))
        bars_.push_back({&child, &view});
  });
}

bool PageScrollBars::clears(const SemanticNode& a, const SemanticNode& b) const {
  auto inBar = [](const SemanticNode& node, const Bar& each) { return &node == each.bar || liesInside(node, *each.bar); };
  for (const Bar& each : bars_) {
    const bool aInBar = inBar(a, each);
    const bool bInBar = inBar(b, each);
    if ((aInBar && !bInBar && liesInside(b, *each.view)) || (bInBar && !aInBar && liesInside(a, *each.view)))
      return true;
  }
  return false;
}

}  // namespace quorbelui::web::WebLint
