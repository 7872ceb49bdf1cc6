// Counting overlaps instead of visiting them must give what comparing every
// pair gives: the box form of a rectangle, the per-box counts, and the dense
// pair listing with its groups, families, nested spans and silent members;
// and the sweep that visits them must find the same pairs, or decline
// exactly when both axes would take more work than allowed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "kernel/rules/dense_pairs.hpp"
#include "kernel/rules/intersection_counts.hpp"
#include "kernel/rules/overlap_box.hpp"
#include "kernel/rules/overlap_pairs.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

class Draw {
 public:
  explicit Draw(unsigned seed) : random_(seed) {}
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  // Quarter-point coordinates on a small field, so edges often coincide or sit at the tolerance.
  OverlapBox box(int span) {
    double x = between(0, span * 4) / 4.0, y = between(0, span * 4) / 4.0;
    return *overlapBox(Rect{x, y, 0.75 + between(0, span) / 2.0, 0.75 + between(0, span) / 2.0}, 0.5);
  }

 private:
  std::mt19937 random_;
};

TEST(OverlapBox, DecidesLikeTheOverlapWidthAndHeight) {
  // Edges at every magnitude, where rounding decides whether an overlap exceeds the tolerance.
  std::mt19937 random(7);
  std::vector<double> scales = {1e-300, 1e-3, 0.5, 1, 3, 1e6, 1e15, 1e17, 1e300};
  auto coordinate = [&] {
    double scale = scales[random() % scales.size()];
    double value = std::uniform_real_distribution<double>(-2, 2)(random) * scale;
    return random() % 4 == 0 ? std::round(value * 4) / 4 : value;
  };
  auto extent = [&] { return random() % 3 == 0 ? 0.5 + (random() % 3) * 0.25 : std::fabs(coordinate()) + 0.1; };
  std::size_t overlapping = 0;
  for (int i = 0; i < 200000; ++i) {
    Rect a{coordinate(), coordinate(), extent(), extent()};
    Rect b = random() % 2 ? Rect{a.x + (random() % 9) * 0.125, a.y + (random() % 9) * 0.125, extent(), extent()}
                          : Rect{coordinate(), coordinate(), extent(), extent()};
    double width = std::min(a.maxX(), b.maxX()) - std::max(a.x, b.x);
    double height = std::min(a.maxY(), b.maxY()) - std::max(a.y, b.y);
    bool expected = width > 0.5 && height > 0.5;
    auto boxA = overlapBox(a, 0.5), boxB = overlapBox(b, 0.5);
    bool found = boxA && boxB && boxA->intersects(*boxB);
    ASSERT_EQ(found, expected) << i;
    overlapping += expected;
  }
  EXPECT_GT(overlapping, 10000u);
  EXPECT_FALSE(overlapBox(Rect{0, 0, 0.5, 10}, 0.5));
  EXPECT_FALSE(overlapBox(Rect{0, 0, 0, 10}, 0.5));
  EXPECT_TRUE(overlapBox(Rect{0, 0, 0.75, 10}, 0.5));
}

TEST(IntersectionCounts, MatchComparingEveryPair) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    Draw draw(seed);
    int span = draw.between(2, 40);
    std::vector<OrderedBox> boxes, queries;
    int boxCount = draw.between(0, 300), queryCount = draw.between(1, 300);
    for (int i = 0; i < boxCount; ++i)
      boxes.push_back({draw.box(span), static_cast<std::uint64_t>(draw.between(0, 200))});
    for (int i = 0; i < queryCount; ++i)
      queries.push_back({draw.box(span), static_cast<std::uint64_t>(draw.between(0, 200))});
    std::vector<OverlapBox> plainBoxes, plainQueries;
    for (const OrderedBox& b : boxes) plainBoxes.push_back(b.box);
    for (const OrderedBox& q : queries) plainQueries.push_back(q.box);
    std::vector<std::uint64_t> all = countIntersecting(plainBoxes, plainQueries);
    std::vector<std::uint64_t> earlier = countEarlierIntersecting(boxes, queries);
    for (std::size_t q = 0; q < queries.size(); ++q) {
      std::uint64_t expectedAll = 0, expectedEarlier = 0;
      for (const OrderedBox& b : boxes) {
        bool meets = b.box.intersects(queries[q].box);
        expectedAll += meets;
        expectedEarlier += meets && b.order < queries[q].order;
      }
      ASSERT_EQ(all[q], expectedAll) << q;
      ASSERT_EQ(earlier[q], expectedEarlier) << q;
    }
  }
}

// Spans of a random forest of path chains, each a laminar family like the
// rules' own; members sit on chains, several on one chain at times.
struct Chains {
  std::vector<std::uint32_t> parent, begin, end;
};

Chains randomChains(Draw& draw, int count) {
  Chains chains;
  for (int c = 0; c < count; ++c)
    chains.parent.push_back(c == 0 || draw.chance(0.1) ? static_cast<std::uint32_t>(c)
                                                       : static_cast<std::uint32_t>(draw.between(0, c - 1)));
  chains.begin.assign(chains.parent.size(), 0);
  chains.end.assign(chains.parent.size(), 0);
  std::uint32_t time = 0;
  // Parents precede their children, so a walk in index order with a stack gives entry and exit times.
  std::vector<std::vector<std::uint32_t>> children(chains.parent.size());
  for (std::uint32_t c = 0; c < chains.parent.size(); ++c)
    if (chains.parent[c] != c) children[chains.parent[c]].push_back(c);
  std::function<void(std::uint32_t)> walk = [&](std::uint32_t c) {
    chains.begin[c] = time++;
    for (std::uint32_t child : children[c]) walk(child);
    chains.end[c] = time - 1;
  };
  for (std::uint32_t c = 0; c < chains.parent.size(); ++c)
    if (chains.parent[c] == c) walk(c);
  return chains;
}

PairListing everyPair(const std::vector<PairMember>& members, std::size_t room) {
  PairListing listing;
  for (std::uint32_t i = 0; i < members.size(); ++i)
    for (std::uint32_t j = i + 1; j < members.size(); ++j) {
      const PairMember& a = members[i];
      const PairMember& b = members[j];
      bool nested = (a.spanBegin <= b.spanBegin && b.spanBegin <= a.spanEnd) ||
                    (b.spanBegin <= a.spanBegin && a.spanBegin <= b.spanEnd);
      if (!b.reportable || a.group != b.group || a.family == b.family || nested || !a.box.intersects(b.box)) continue;
      ++listing.total;
      if (listing.pairs.size() < room) listing.pairs.emplace_back(i, j);
    }
  return listing;
}

TEST(DensePairs, ListAndCountWhatComparingEveryPairFinds) {
  std::size_t listedTotal = 0, nonEmpty = 0;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    Draw draw(seed);
    Chains chains = randomChains(draw, draw.between(1, 40));
    int count = draw.between(0, 400);
    int span = draw.between(1, 30);
    double silent = draw.chance(0.5) ? 0 : draw.chance(0.5) ? 0.2 : 0.9;
    std::vector<PairMember> members;
    for (int i = 0; i < count; ++i) {
      auto chain = static_cast<std::uint32_t>(draw.between(0, static_cast<int>(chains.parent.size()) - 1));
      members.push_back(PairMember{draw.box(span), !draw.chance(silent),
                                   static_cast<std::uint32_t>(draw.chance(0.8) ? 0 : draw.between(1, 2)),
                                   chains.parent[chain], chains.begin[chain], chains.end[chain]});
    }
    for (std::size_t room : {0, 1, 5, 1000}) {
      SCOPED_TRACE(room);
      PairListing expected = everyPair(members, room);
      PairListing found = listDensePairs(members, room);
      ASSERT_EQ(found.total, expected.total);
      ASSERT_EQ(found.pairs, expected.pairs);
      listedTotal += found.pairs.size();
      nonEmpty += expected.total > 0;
    }
  }
  // The sets must actually hold pairs, and many of them.
  EXPECT_GT(nonEmpty, 400u);
  EXPECT_GT(listedTotal, 50000u);
}

TEST(OverlapSweep, VisitsWhatComparingEveryPairFindsWithinTheWorkLimit) {
  Draw draw(11);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    int span = draw.between(1, 12);
    std::vector<Rect> rects(static_cast<std::size_t>(draw.between(12, 90)));
    for (Rect& r : rects)
      r = Rect{draw.between(0, span * 8) / 4.0, draw.between(0, span * 8) / 4.0, 0.25 + draw.between(0, span) / 2.0,
               0.25 + draw.between(0, span) / 2.0};
    std::set<std::pair<std::size_t, std::size_t>> expected;
    // The work of a sweep along an axis: the pairs whose later start lies before the earlier one's end.
    std::size_t workX = 0, workY = 0;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        auto [width, height] = overlapSize(rects[i], rects[j]);
        if (width > 0.5 && height > 0.5) expected.emplace(i, j);
        const Rect& a = rects[i];
        const Rect& b = rects[j];
        workX += a.x <= b.x ? b.x < a.maxX() : a.x < b.maxX();
        workY += a.y <= b.y ? b.y < a.maxY() : a.y < b.maxY();
      }
    std::size_t least = std::min(workX, workY);
    std::set<std::pair<std::size_t, std::size_t>> visited;
    auto visit = [&](std::size_t i, std::size_t j, double, double) { EXPECT_TRUE(visited.emplace(i, j).second); };
    EXPECT_TRUE(forEachOverlappingPair(rects, 0.5, least, visit));
    EXPECT_EQ(visited, expected);
    if (least == 0) continue;
    visited.clear();
    EXPECT_FALSE(forEachOverlappingPair(rects, 0.5, least - 1, visit));
    EXPECT_TRUE(visited.empty());
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
