#include "web/rules/covered_paint.hpp"

#include <algorithm>
#include <optional>

#include "web/rules/canvas_paint.hpp"
#include "web/rules/overlap_measurement.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr double kMinimumOverlap = 0.5;

// The parts of the rectangle outside the hole: the bands above and below it, and those left and right of it.
std::vector<Rect> around(const Rect& rect, const Rect& hole) {
  std::optional<Rect> inside = rect.intersection(hole);
  if (!inside || inside->isEmpty()) return {rect};
  std::vector<Rect> bands{{rect.x, rect.y, rect.width, inside->y - rect.y},
                          {rect.x, inside->maxY(), rect.width, rect.maxY() - inside->maxY()},
                          {rect.x, inside->y, inside->x - rect.x, inside->height},
                          {inside->maxX(), inside->y, rect.maxX() - inside->maxX(), inside->height}};
  std::erase_if(bands, [](const Rect& band) { return !(band.width > 0) || !(band.height > 0); });
  return bands;
}

bool paintsFace(const SemanticNode& node) {
  return paintsAFaceOfItsOwn(node) && !isTrue(node, keys::paintsOutsideOnly);
}

void collectContent(const SemanticNode& root, WorkBudget& budget, std::vector<Rect>& content) {
  std::vector<const SemanticNode*> pending{&root};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    budget.spend();
    if (node->isVisible == false) continue;
    if (node->role.kind() == Role::Kind::text) {
      if (!(node->text && isBlank(*node->text)) && !paintsNoGlyphs(*node))
        for (const Rect& line : glyphFragments(*node, budget)) content.push_back(line);
      continue;
    }
    if (node->children.empty() || node->role.kind() == Role::Kind::image) {
      std::vector<Rect> boxes = overlapFragments(*node, budget);
      std::optional<std::vector<Rect>> cells = measuredCanvasPaint(*node);
      if (!cells) {
        content.insert(content.end(), boxes.begin(), boxes.end());
        continue;
      }
      // A canvas whose bitmap was read paints in its painted cells, as far as its clips show them.
      for (const Rect& cell : *cells)
        for (const Rect& box : boxes) {
          budget.spend();
          if (std::optional<Rect> shown = cell.intersection(box); shown && !shown->isEmpty()) content.push_back(*shown);
        }
      continue;
    }
    if (node != &root)
      for (const Rect& band : faceOf(*node, budget)) content.push_back(band);
    for (const SemanticNode& child : node->children) pending.push_back(&child);
  }
}

struct Paint {
  std::vector<Rect> content;
  std::vector<Rect> face;
};

// The box around all the node paints; none when it paints nothing.
std::optional<Rect> reach(const Paint& paint) {
  std::optional<Rect> around;
  for (const std::vector<Rect>* part : {&paint.content, &paint.face})
    for (const Rect& rect : *part) {
      if (rect.isEmpty()) continue;
      if (!around) {
        around = rect;
        continue;
      }
      const double x = std::min(around->x, rect.x);
      const double y = std::min(around->y, rect.y);
      around = Rect{x, y, std::max(around->maxX(), rect.maxX()) - x, std::max(around->maxY(), rect.maxY()) - y};
    }
  return around;
}

Paint within(Paint paint, const Rect& region) {
  for (std::vector<Rect>* part : {&paint.content, &paint.face})
    std::erase_if(*part, [&](const Rect& rect) { return !rect.intersects(region); });
  return paint;
}

}  // namespace

bool anyMeet(const std::vector<Rect>& first, const std::vector<Rect>& second, WorkBudget& budget) {
  for (const Rect& a : first)
    for (const Rect& b : second) {
      budget.spend();
      std::optional<Rect> common = a.intersection(b);
      if (common && common->width > kMinimumOverlap && common->height > kMinimumOverlap) return true;
    }
  return false;
}

std::vector<Rect> faceOf(const SemanticNode& node, WorkBudget& budget) {
  if (!paintsFace(node)) return {};
  std::vector<Rect> boxes = overlapFragments(node, budget);
  std::optional<Rect> interior = rectAttribute(keys::unpaintedInterior, node.attributes);
  // The interior is that of the element's one box; an element broken across lines keeps its fragments whole.
  if (!interior || boxes.size() != 1) return boxes;
  return around(boxes.front(), *interior);
}

std::vector<Rect> contentOf(const SemanticNode& node, WorkBudget& budget) {
  std::vector<Rect> content;
  collectContent(node, budget, content);
  return content;
}

namespace {

// No content of either meets the face or the content of the other; true when either paints nothing.
bool meetNowhere(Paint first, Paint second, WorkBudget& budget) {
  // Only what reaches where the other paints at all can meet it: the rest is left out before the pairs are compared.
  const std::optional<Rect> reachOfFirst = reach(first);
  const std::optional<Rect> reachOfSecond = reach(second);
  if (!reachOfFirst || !reachOfSecond) return true;
  first = within(std::move(first), *reachOfSecond);
  second = within(std::move(second), *reachOfFirst);
  return !anyMeet(first.content, second.content, budget) && !anyMeet(first.content, second.face, budget) &&
         !anyMeet(second.content, first.face, budget);
}

}  // namespace

bool coverNothingOfEachOther(const SemanticNode& a, const SemanticNode& b, WorkBudget& budget) {
  return meetNowhere({contentOf(a, budget), faceOf(a, budget)}, {contentOf(b, budget), faceOf(b, budget)}, budget);
}

bool paintApart(const SemanticNode& a, const SemanticNode& b, WorkBudget& budget) {
  Paint first{contentOf(a, budget), faceOf(a, budget)};
  Paint second{contentOf(b, budget), faceOf(b, budget)};
  if (!reach(first) || !reach(second)) return false;
  return meetNowhere(std::move(first), std::move(second), budget);
}

}  // namespace quorbelui::web::WebLint
