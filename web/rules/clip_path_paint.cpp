#include "web/rules/clip_path_paint.hpp"

#include <optional>
#include <string>
#include <vector>

#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebPaintSemantics {
namespace {

// The part of the box inside the region; an empty box keeps its place when it lies inside.
std::optional<Rect> partInside(const Rect& box, const Rect& region) {
  if (!box.isEmpty()) return box.intersection(region);
  bool inside = box.x >= region.x && box.x <= region.maxX() && box.y >= region.y && box.y <= region.maxY();
  return inside ? std::optional<Rect>(box) : std::nullopt;
}

// Cuts the text's measured line fragments to the region: a line outside it paints nothing.
void cutTextFragments(SemanticNode& node, const Rect& region) {
  std::string prefix(keys::textFragment);
  std::optional<std::int64_t> count = integralAttribute(node, prefix + std::string(keys::countSuffix));
  for (std::int64_t k = 0; count && k < *count; ++k) {
    std::string key = prefix + std::to_string(k);
    std::optional<Rect> fragment = rectAttribute(key, node.attributes);
    if (!fragment) continue;
    std::optional<Rect> inside = partInside(*fragment, region);
    setRectAttribute(key, inside.value_or(Rect{fragment->x, fragment->y, 0, 0}), node.attributes);
  }
}

}  // namespace

SemanticNode withClipPathRegionsApplied(SemanticNode tree) {
  struct Entry {
    SemanticNode* node;
    std::optional<Rect> region;
  };
  std::vector<Entry> stack{{&tree, std::nullopt}};
  while (!stack.empty()) {
    auto [node, region] = stack.back();
    stack.pop_back();
    if (std::optional<Rect> own = rectAttribute(keys::clipPathRegion, node->attributes))
      region = region ? region->intersection(*own).value_or(Rect{own->x, own->y, 0, 0}) : *own;
    if (region) {
      std::optional<Rect> inside = partInside(node->frame, *region);
      if (inside)
        node->frame = *inside;
      else
        node->isVisible = false;
      cutTextFragments(*node, *region);
    }
    for (SemanticNode& child : node->children) stack.push_back({&child, region});
  }
  return tree;
}

}  // namespace quorbelui::web::WebPaintSemantics
