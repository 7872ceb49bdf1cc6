#include "web/rules/parked_content.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/document_model.hpp"

namespace quorbelui::web::WebLint {
namespace {

// The frame lies outside the bounds, farther than the viewport's extent from them on every axis on which it lies
// outside: parked there, not a control that slipped just past an edge.
bool liesFarOutside(const Rect& frame, const Rect& bounds, const Rect& viewport) {
  if (frame.intersects(bounds)) return false;
  // How far outside the bounds the frame lies on one axis; 0 when it meets them on that axis.
  auto beyond = [](double min, double max, double boundsMin, double boundsMax) {
    return std::max({boundsMin - max, min - boundsMax, 0.0});
  };
  const double x = beyond(frame.x, frame.maxX(), bounds.x, bounds.maxX());
  const double y = beyond(frame.y, frame.maxY(), bounds.y, bounds.maxY());
  return (x == 0 || x > viewport.width) && (y == 0 || y > viewport.height);
}

bool isParked(const SemanticNode& node, const Rect& bounds, const Rect& viewport) {
  const Rect& frame = node.frame;
  if (node.isVisible == false) return false;
  // Moving the scene's camera, not scrolling, brings a part of a 3D scene into view.
  if (isTrue(node, keys::inScene)) return true;
  if (frame.isEmpty() || frame.intersects(bounds)) return false;
  const bool farAway = liesFarOutside(frame, bounds, viewport);
  if (!isTrue(node, keys::isFocusable)) return farAway;
  // A control above its document waits there until it takes focus (a skip link). One fixed to the viewport before
  // its start edge on either axis sits where its own offsets put it, out of reach of any scroll: the page keeps it
  // there to take the focus unseen (a widget's keyboard proxy) or slides it in when it does.
  const bool aboveUntilFocused = frame.maxY() <= bounds.y;
  const bool fixedBeforeStart = WebPaintSemantics::isFixedToViewport(node, false) && frame.maxX() <= bounds.x;
  return farAway || aboveUntilFocused || fixedBeforeStart;
}

// Some visible node of the subtree, with area, meets the area.
bool showsWithin(const SemanticNode& root, const Rect& area) {
  std::vector<const SemanticNode*> pending{&root};
  while (!pending.empty()) {
    const SemanticNode* each = pending.back();
    pending.pop_back();
    if (each->isVisible == false) continue;
    if (!each->frame.isEmpty() && each->frame.intersects(area)) return true;
    for (const SemanticNode& child : each->children) pending.push_back(&child);
  }
  return false;
}

// The frames overlap or touch at an edge or a corner.
bool meets(const Rect& a, const Rect& b) {
  return a.x <= b.maxX() && a.maxX() >= b.x && a.y <= b.maxY() && a.maxY() >= b.y;
}

// Its box meets the viewport, or the box the page lays it out in before its transform moves it does (a message
// translated from the viewport's bottom to below it until it is shown).
bool isLaidOutAtViewport(const SemanticNode& root, const Rect& viewport) {
  if (meets(root.frame, viewport)) return true;
  std::optional<Rect> laidOut = rectAttribute(keys::layoutBox, root.attributes);
  return laidOut && !laidOut->isEmpty() && meets(*laidOut, viewport);
}

}  // namespace

SemanticNode withParkedFixedContentHidden(SemanticNode root, const Rect& painted, const Rect& viewport) {
  if (root.isVisible == false || root.frame.isEmpty()) return root;
  // Content fixed far outside the viewport (a dialog kept at top: -10000px until it opens) is parked there: no
  // scroll brings it in, and the page shows it by moving it back.
  const bool slidOut = isLaidOutAtViewport(root, viewport) && !showsWithin(root, painted);
  if (!slidOut && !liesFarOutside(root.frame, viewport, viewport)) return root;
  return hidingSubtree(std::move(root));
}

SemanticNode withSlidOutFixedContentHidden(SemanticNode tree, const Rect& viewport) {
  struct Entry {
    SemanticNode* node;
    Rect painted;   // the area of its document's viewport the page paints
    Rect viewport;  // its document's viewport
    bool inFixed;
    bool inFixedRoot;  // below an element fixed to the viewport that stays in view
  };
  std::vector<Entry> pending;
  for (SemanticNode& document : tree.children) pending.push_back({&document, viewport, viewport, false, false});
  while (!pending.empty()) {
    Entry entry = pending.back();
    pending.pop_back();
    SemanticNode& node = *entry.node;
    // The root of a document (the page's, a frame's) brings its own viewport.
    std::optional<Rect> bounds = rectAttribute(keys::documentBounds, node.attributes);
    std::optional<Rect> own = rectAttribute(keys::documentViewport, node.attributes);
    if (bounds || own) {
      entry.viewport = own.value_or(entry.viewport);
      entry.painted = paintedViewportArea(entry.viewport, bounds.value_or(entry.viewport));
      entry.inFixed = false;
      entry.inFixedRoot = false;
    }
    if (!entry.inFixedRoot && WebPaintSemantics::isFixedToViewport(node, entry.inFixed)) {
      node = withParkedFixedContentHidden(std::move(node), entry.painted, entry.viewport);
      if (node.isVisible == false) continue;
      entry.inFixedRoot = true;
    }
    bool inFixed = WebPaintSemantics::childrenInFixed(node, entry.inFixed);
    for (SemanticNode& child : node.children)
      pending.push_back({&child, entry.painted, entry.viewport, inFixed, entry.inFixedRoot});
  }
  return tree;
}

Rect paintedViewportArea(const Rect& viewport, const Rect& documentBounds) {
  return Rect{viewport.x, viewport.y, std::min(viewport.width, documentBounds.width),
              std::min(viewport.height, documentBounds.height)};
}

SemanticNode withParkedContentHidden(SemanticNode node, const Rect& bounds, const Rect& viewport) {
  // Scrolling brings what lies in a scroll container's scroll area into view (the slides along a carousel's
  // track): content is parked only far outside the innermost scroll area that it does not escape.
  struct ScrollArea {
    WebPaintSemantics::Boundary boundary;
    Rect bounds;
  };
  struct Entry {
    SemanticNode* node;
    std::vector<ScrollArea> areas;
  };
  std::vector<Entry> pending{{&node, {}}};
  while (!pending.empty()) {
    Entry entry = std::move(pending.back());
    pending.pop_back();
    SemanticNode& each = *entry.node;
    std::erase_if(entry.areas, [&](const ScrollArea& area) { return area.boundary.isEscaped(each); });
    if (isParked(each, entry.areas.empty() ? bounds : entry.areas.back().bounds, viewport)) {
      each = hidingSubtree(std::move(each));
      continue;
    }
    if (std::optional<Rect> scrollArea = rectAttribute(keys::scrollBounds, each.attributes))
      entry.areas.push_back({WebPaintSemantics::Boundary(WebPaintSemantics::Clip::of(each.frame), each), *scrollArea});
    for (SemanticNode& child : each.children) pending.push_back({&child, entry.areas});
  }
  return node;
}

SemanticNode withParkedContentHidden(SemanticNode root) {
  for (SemanticNode& document : root.children) {
    std::optional<Rect> bounds = rectAttribute(keys::documentBounds, document.attributes);
    std::optional<Rect> viewport = rectAttribute(keys::documentViewport, document.attributes);
    if (bounds && viewport) document = withParkedContentHidden(std::move(document), *bounds, *viewport);
  }
  return root;
}

}  // namespace quorbelui::web::WebLint
