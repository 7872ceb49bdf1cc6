#include "web/rules/collapsed_clips.hpp"

#include <algorithm>
#include <optional>
#include <string>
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

// Whether an extent from low to high lies beyond the range on one side; an extent of nothing only strictly beyond.
bool liesBeyond(double low, double high, std::optional<double> minimum, std::optional<double> maximum) {
  if (high > low) return (minimum && high <= *minimum) || (maximum && low >= *maximum);
  return (minimum && low < *minimum) || (maximum && low > *maximum);
}

// Whether the clip shows none of the node's box, in the clip's own document.
bool showsNoneOf(const Boundary& boundary, const SemanticNode& node) {
  const std::string* frame = stringAttribute(node, keys::frame);
  if (frame && boundary.frame && *frame != *boundary.frame) return false;
  const Rect& box = node.frame;
  const Clip& clip = boundary.clip;
  return liesBeyond(box.x, box.maxX(), clip.minX, clip.maxX) || liesBeyond(box.y, box.maxY(), clip.minY, clip.maxY);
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
    std::vector<Boundary> clips;
    bool inFixed;
  };
  std::vector<Entry> stack{{&tree, {}, {}, false}};
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    SemanticNode& node = *entry.node;
    std::vector<Boundary> collapsed = keptBoundaries(entry.collapsed, node, entry.inFixed);
    std::vector<Boundary> clips = keptBoundaries(entry.clips, node, entry.inFixed);
    bool clippedAway = std::any_of(clips.begin(), clips.end(),
                                   [&](const Boundary& clip) { return showsNoneOf(clip, node); });
    if (!collapsed.empty() || clippedAway) node.isVisible = false;
    if (node.isVisible != false && collapsesContent(node)) {
      collapsed.push_back(Boundary(Clip::of(node.frame), node));
      // Its own box stays visible when it has extent and paints a background or a border there.
      if (clipsToNothing(node, node.frame) || !paintsAFaceOfItsOwn(node)) node.isVisible = false;
    }
    if (std::optional<Clip> own = overflowClip(node)) clips.push_back(Boundary(*own, node));
    bool inFixed = childrenInFixed(node, entry.inFixed);
    for (SemanticNode& child : node.children) stack.push_back({&child, collapsed, clips, inFixed});
  }
  return tree;
}

}  // namespace quorbelui::web::WebPaintSemantics
