#include "web/rules/target_spacing.hpp"

#include <algorithm>
#include <utility>

#include "web/rules/click_box.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

// The tallest reach kept among the short ones, in points: a few lines of text.
constexpr double kShortReach = 48;

struct Point {
  double x;
  double y;
};

Point centreOf(const Rect& box) { return {box.x + box.width / 2, box.y + box.height / 2}; }

Rect squareAround(Point centre, double radius) {
  return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
}

Rect unionOf(const Rect& a, const Rect& b) {
  double x = std::min(a.x, b.x);
  double y = std::min(a.y, b.y);
  return {x, y, std::max(a.maxX(), b.maxX()) - x, std::max(a.maxY(), b.maxY()) - y};
}

double squared(double value) { return value * value; }

// The circle reaches into the box, past touching it.
bool circleMeetsBox(Point centre, double radius, const Rect& box) {
  double dx = std::max({box.x - centre.x, 0.0, centre.x - box.maxX()});
  double dy = std::max({box.y - centre.y, 0.0, centre.y - box.maxY()});
  return squared(dx) + squared(dy) < squared(radius);
}

bool isTarget(const FlatTree& tree, FlatTree::Index at) {
  return tree.isShown(at) && tree.hasPaintedArea(at) && answersPointer(tree, at);
}

bool isPageRoot(const FlatTree& tree, FlatTree::Index at) {
  NodeView node = tree.node(at);
  return hasTag(node, "html") || hasTag(node, "body");
}

// The root element of the page the node is in, else the tree's root.
FlatTree::Index pageOf(const FlatTree& tree, FlatTree::Index at) {
  FlatTree::Index page = at;
  while (tree.parent(page) != FlatTree::none && !hasTag(tree.node(page), "html")) page = tree.parent(page);
  return page;
}

}  // namespace

TargetSpacing::TargetSpacing(const FlatTree& tree, Size minimum, IsSmall isSmall)
    : tree_(tree), isSmall_(std::move(isSmall)), radius_(std::max(minimum.width, minimum.height) / 2) {
  before_.reserve(tree.size() + 1);
  std::uint32_t count = 0;
  for (FlatTree::Index at = 0; at < tree.size(); ++at) {
    before_.push_back(count);
    if (!isTarget(tree, at)) continue;
    ++count;
    const Rect& box = tree.paintedFrame(at);
    Target target{at, unionOf(box, squareAround(centreOf(box), radius_))};
    (target.reach.height <= kShortReach ? short_ : tall_).push_back(target);
  }
  before_.push_back(count);
  std::sort(short_.begin(), short_.end(), [](const Target& a, const Target& b) { return a.reach.y < b.reach.y; });
}

// Not the target itself nor one of its parts, nor a box around it that holds no other target or serves the page.
bool TargetSpacing::isOtherTarget(FlatTree::Index at, FlatTree::Index other) const {
  if (other >= at && other < tree_.subtreeEnd(at)) return false;
  if (!(at > other && at < tree_.subtreeEnd(other))) return true;
  std::uint32_t inside = before_[tree_.subtreeEnd(other)] - before_[other + 1];
  std::uint32_t own = before_[tree_.subtreeEnd(at)] - before_[at];
  return inside > own && !servesWholePage(other);
}

// The body, or the box the page's content lives in (an article holding the whole document, the element an
// application mounts into): it holds every target of its page and is at least as tall as the viewport, so its
// listener serves the page by delegation as the body's does; a pointer that misses a target there hits the page.
// A clickable box smaller than that (a card, a pager) is a control of its own that takes the misses.
bool TargetSpacing::servesWholePage(FlatTree::Index box) const {
  if (isPageRoot(tree_, box)) return true;
  if (tree_.frame(box).height < tree_.frame(0).height) return false;
  const FlatTree::Index page = pageOf(tree_, box);
  std::uint32_t around = 0;
  for (FlatTree::Index each = box; each != tree_.parent(page); each = tree_.parent(each))
    around += before_[each + 1] - before_[each];
  const std::uint32_t inPage = before_[tree_.subtreeEnd(page)] - before_[page];
  return before_[tree_.subtreeEnd(box)] - before_[box + 1] == inPage - around;
}

bool TargetSpacing::meets(FlatTree::Index at, const Target& other) const {
  if (!isOtherTarget(at, other.at)) return false;
  const Point centre = centreOf(tree_.paintedFrame(at));
  const Rect& box = tree_.paintedFrame(other.at);
  if (circleMeetsBox(centre, radius_, box)) return true;
  const Point otherCentre = centreOf(box);
  return squared(centre.x - otherCentre.x) + squared(centre.y - otherCentre.y) < squared(2 * radius_) &&
         isSmall_(other.at);
}

bool TargetSpacing::hasRoom(FlatTree::Index at) const {
  const Rect reach = squareAround(centreOf(tree_.paintedFrame(at)), radius_);
  auto near = [&](const Target& other) { return other.reach.intersects(reach) && meets(at, other); };
  if (std::any_of(tall_.begin(), tall_.end(), near)) return false;
  auto first = std::lower_bound(short_.begin(), short_.end(), reach.y - kShortReach,
                                [](const Target& target, double top) { return target.reach.y < top; });
  for (auto each = first; each != short_.end() && each->reach.y < reach.maxY(); ++each)
    if (near(*each)) return false;
  return true;
}

}  // namespace quorbelui::web
