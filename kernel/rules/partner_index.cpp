#include "kernel/rules/partner_index.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace quorbelui {

namespace {
constexpr std::uint32_t kMixed = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kLeafSize = 8;
}  // namespace

PartnerIndex::PartnerIndex(const std::vector<PairMember>& members, std::vector<std::uint32_t> items)
    : members_(members), items_(std::move(items)), open_(items_.size(), true), leafOf_(items_.size(), -1) {
  callerItem_.resize(items_.size());
  std::iota(callerItem_.begin(), callerItem_.end(), 0);
  if (!items_.empty()) build(0, items_.size(), -1, 0);
  positionOf_.resize(items_.size());
  for (std::size_t p = 0; p < items_.size(); ++p) positionOf_[callerItem_[p]] = p;
}

std::int32_t PartnerIndex::build(std::size_t begin, std::size_t end, std::int32_t parent, int depth) {
  auto at = static_cast<std::int32_t>(nodes_.size());
  Node node{begin, end, parent};
  node.open = end - begin;
  const PairMember& first = members_[items_[begin]];
  node.minX0 = first.box.x0, node.maxX1 = first.box.x1, node.minY0 = first.box.y0, node.maxY1 = first.box.y1;
  node.firstOrder = items_[begin], node.group = first.group, node.family = first.family;
  for (std::size_t p = begin; p < end; ++p) {
    const PairMember& m = members_[items_[p]];
    node.minX0 = std::min(node.minX0, m.box.x0);
    node.maxX1 = std::max(node.maxX1, m.box.x1);
    node.minY0 = std::min(node.minY0, m.box.y0);
    node.maxY1 = std::max(node.maxY1, m.box.y1);
    node.firstOrder = std::min(node.firstOrder, items_[p]);
    if (m.group != node.group) node.group = kMixed;
    if (m.family != node.family) node.family = kMixed;
  }
  nodes_.push_back(node);
  if (end - begin <= kLeafSize) {
    for (std::size_t p = begin; p < end; ++p) leafOf_[p] = at;
    return at;
  }
  // Split at the median of one box edge, the four taken in turn (ties by order).
  static constexpr std::array<double OverlapBox::*, 4> kEdges = {&OverlapBox::x0, &OverlapBox::y0, &OverlapBox::x1,
                                                                 &OverlapBox::y1};
  std::size_t middle = begin + (end - begin) / 2;
  std::vector<std::size_t> place(end - begin);
  std::iota(place.begin(), place.end(), begin);
  auto edge = kEdges[static_cast<std::size_t>(depth) % kEdges.size()];
  std::nth_element(place.begin(), place.begin() + static_cast<std::ptrdiff_t>(middle - begin), place.end(),
                   [&](std::size_t a, std::size_t b) {
                     double ka = members_[items_[a]].box.*edge, kb = members_[items_[b]].box.*edge;
                     return ka != kb ? ka < kb : items_[a] < items_[b];
                   });
  std::vector<std::uint32_t> reordered;
  std::vector<std::size_t> callers;
  for (std::size_t p : place) {
    reordered.push_back(items_[p]);
    callers.push_back(callerItem_[p]);
  }
  std::copy(reordered.begin(), reordered.end(), items_.begin() + static_cast<std::ptrdiff_t>(begin));
  std::copy(callers.begin(), callers.end(), callerItem_.begin() + static_cast<std::ptrdiff_t>(begin));
  std::int32_t left = build(begin, middle, at, depth + 1);
  std::int32_t right = build(middle, end, at, depth + 1);
  nodes_[static_cast<std::size_t>(at)].left = left;
  nodes_[static_cast<std::size_t>(at)].right = right;
  return at;
}

bool PartnerIndex::mayHold(const Node& node, const PairMember& later, std::uint32_t order) const {
  return node.open > 0 && node.firstOrder < order && node.minX0 <= later.box.x1 && later.box.x0 <= node.maxX1 &&
         node.minY0 <= later.box.y1 && later.box.y0 <= node.maxY1 &&
         (node.group == kMixed || node.group == later.group) && (node.family == kMixed || node.family != later.family);
}

bool PartnerIndex::pairs(std::uint32_t earlier, std::uint32_t later) const {
  const PairMember& a = members_[earlier];
  const PairMember& b = members_[later];
  bool nested = (a.spanBegin <= b.spanBegin && b.spanBegin <= a.spanEnd) ||
                (b.spanBegin <= a.spanBegin && a.spanBegin <= b.spanEnd);
  return earlier < later && a.group == b.group && a.family != b.family && !nested && a.box.intersects(b.box);
}

void PartnerIndex::findPartners(std::uint32_t later, std::vector<std::size_t>& found) const {
  found.clear();
  if (nodes_.empty()) return;
  const PairMember& member = members_[later];
  pending_.assign(1, 0);
  while (!pending_.empty()) {
    const Node& node = nodes_[static_cast<std::size_t>(pending_.back())];
    pending_.pop_back();
    if (!mayHold(node, member, later)) continue;
    if (node.left < 0) {
      for (std::size_t p = node.begin; p < node.end; ++p)
        if (open_[p] && pairs(items_[p], later)) found.push_back(callerItem_[p]);
      continue;
    }
    pending_.push_back(node.right);
    pending_.push_back(node.left);
  }
}

void PartnerIndex::close(std::size_t item) {
  std::size_t p = positionOf_[item];
  if (!open_[p]) return;
  open_[p] = false;
  for (std::int32_t at = leafOf_[p]; at >= 0; at = nodes_[static_cast<std::size_t>(at)].parent)
    --nodes_[static_cast<std::size_t>(at)].open;
}

}  // namespace quorbelui
