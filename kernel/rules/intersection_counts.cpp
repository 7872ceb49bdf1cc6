#include "kernel/rules/intersection_counts.hpp"

#include <algorithm>

namespace quorbelui {
namespace {

class Fenwick {
 public:
  explicit Fenwick(std::size_t size) : tree_(size + 1, 0) {}
  void add(std::size_t position) {
    for (std::size_t i = position + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
  }
  // How many were added at positions below `end`.
  std::uint64_t before(std::size_t end) const {
    std::uint64_t sum = 0;
    for (std::size_t i = end; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }

 private:
  std::vector<std::uint32_t> tree_;
};

using Positions = std::vector<std::uint32_t>;

// The values in ascending order, and each value's rank: the place of the
// first equal one.
struct Ranked {
  std::vector<double> sorted;
  Positions rank;
};

Ranked ranked(const std::vector<OverlapBox>& boxes, double OverlapBox::*member) {
  std::vector<std::pair<double, std::uint32_t>> keyed(boxes.size());
  for (std::uint32_t i = 0; i < boxes.size(); ++i) keyed[i] = {boxes[i].*member, i};
  std::sort(keyed.begin(), keyed.end());
  Ranked result{std::vector<double>(keyed.size()), Positions(keyed.size())};
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    result.sorted[k] = keyed[k].first;
    bool repeated = k > 0 && keyed[k].first == keyed[k - 1].first;
    result.rank[keyed[k].second] = repeated ? result.rank[keyed[k - 1].second] : static_cast<std::uint32_t>(k);
  }
  return result;
}

Positions orderBy(const std::vector<OverlapBox>& boxes, double OverlapBox::*member) {
  std::vector<std::pair<double, std::uint32_t>> keyed(boxes.size());
  for (std::uint32_t i = 0; i < boxes.size(); ++i) keyed[i] = {boxes[i].*member, i};
  std::sort(keyed.begin(), keyed.end());
  Positions order(keyed.size());
  for (std::size_t k = 0; k < keyed.size(); ++k) order[k] = keyed[k].second;
  return order;
}

std::uint32_t firstNotBelow(const std::vector<double>& sorted, double value) {
  return static_cast<std::uint32_t>(std::lower_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
}

std::uint32_t firstAbove(const std::vector<double>& sorted, double value) {
  return static_cast<std::uint32_t>(std::upper_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
}

// Counts, for each query, the boxes that overlap it vertically among those
// whose `boxKey` lies at or below (or, when `strict`, below) the query's
// `queryKey`: the boxes that do not start past the query's top, less those
// that end below its bottom.
class VerticalSweep {
 public:
  VerticalSweep(const std::vector<OverlapBox>& boxes, const std::vector<OverlapBox>& queries)
      : boxes_(boxes), queries_(queries) {
    Ranked starts = ranked(boxes, &OverlapBox::y0);
    Ranked ends = ranked(boxes, &OverlapBox::y1);
    startRank_ = std::move(starts.rank);
    endRank_ = std::move(ends.rank);
    notAboveEnd_.resize(queries.size());
    belowEnd_.resize(queries.size());
    for (std::size_t q = 0; q < queries.size(); ++q) {
      notAboveEnd_[q] = firstAbove(starts.sorted, queries[q].y1);
      belowEnd_[q] = firstNotBelow(ends.sorted, queries[q].y0);
    }
  }

  // `boxOrder` and `queryOrder` list the boxes by `boxKey` and the queries by `queryKey` (orderBy).
  std::vector<std::uint64_t> count(double OverlapBox::*boxKey, const Positions& boxOrder, double OverlapBox::*queryKey,
                                   const Positions& queryOrder, bool strict) const {
    Fenwick starts(boxes_.size());
    Fenwick ends(boxes_.size());
    std::vector<std::uint64_t> counts(queries_.size());
    std::size_t next = 0;
    for (std::uint32_t q : queryOrder) {
      double limit = queries_[q].*queryKey;
      for (; next < boxOrder.size(); ++next) {
        double key = boxes_[boxOrder[next]].*boxKey;
        if (strict ? !(key < limit) : !(key <= limit)) break;
        starts.add(startRank_[boxOrder[next]]);
        ends.add(endRank_[boxOrder[next]]);
      }
      counts[q] = starts.before(notAboveEnd_[q]) - ends.before(belowEnd_[q]);
    }
    return counts;
  }

 private:
  const std::vector<OverlapBox>& boxes_;
  const std::vector<OverlapBox>& queries_;
  Positions startRank_, endRank_;
  Positions notAboveEnd_, belowEnd_;
};

// Below this many boxes or queries, comparing every pair costs less than sorting.
constexpr std::size_t kDirectLimit = 16;

std::vector<std::uint64_t> countDirectly(const std::vector<OverlapBox>& boxes, const std::vector<OverlapBox>& queries) {
  std::vector<std::uint64_t> counts(queries.size(), 0);
  for (std::size_t q = 0; q < queries.size(); ++q)
    for (const OverlapBox& box : boxes) counts[q] += box.intersects(queries[q]);
  return counts;
}

}  // namespace

// A box meets a query when it starts at or before the query's far edge and
// does not end before its near edge, so the count is (boxes starting at or
// before the far edge) minus (boxes ending before the near edge), each taken
// among those that overlap the query vertically.
std::vector<std::uint64_t> countIntersecting(const std::vector<OverlapBox>& boxes,
                                             const std::vector<OverlapBox>& queries) {
  if (boxes.empty()) return std::vector<std::uint64_t>(queries.size(), 0);
  if (std::min(boxes.size(), queries.size()) <= kDirectLimit) return countDirectly(boxes, queries);
  VerticalSweep sweep(boxes, queries);
  // Boxes counted against themselves are ordered once for both roles.
  bool same = &boxes == &queries;
  Positions boxesByX0 = orderBy(boxes, &OverlapBox::x0);
  Positions boxesByX1 = orderBy(boxes, &OverlapBox::x1);
  Positions queriesByX0 = same ? Positions() : orderBy(queries, &OverlapBox::x0);
  Positions queriesByX1 = same ? Positions() : orderBy(queries, &OverlapBox::x1);
  std::vector<std::uint64_t> counts =
      sweep.count(&OverlapBox::x0, boxesByX0, &OverlapBox::x1, same ? boxesByX1 : queriesByX1, false);
  std::vector<std::uint64_t> before =
      sweep.count(&OverlapBox::x1, boxesByX1, &OverlapBox::x0, same ? boxesByX0 : queriesByX0, true);
  for (std::size_t q = 0; q < queries.size(); ++q) counts[q] -= before[q];
  return counts;
}

namespace {

struct Entry {
  std::uint64_t order;
  bool isQuery;
  std::size_t index;
};

// Splits the entries, ordered, into halves: the boxes of the first half are
// all earlier than the queries of the second, which is then an unordered
// count; each half is split again until it is small.
void countAcross(const std::vector<Entry>& entries, std::size_t begin, std::size_t end,
                 const std::vector<OrderedBox>& boxes, const std::vector<OrderedBox>& queries,
                 std::vector<std::uint64_t>& counts) {
  if (end - begin <= 4 * kDirectLimit) {
    for (std::size_t q = begin; q < end; ++q) {
      if (!entries[q].isQuery) continue;
      const OrderedBox& query = queries[entries[q].index];
      for (std::size_t b = begin; b < q; ++b)
        if (!entries[b].isQuery && boxes[entries[b].index].order < query.order &&
            boxes[entries[b].index].box.intersects(query.box))
          ++counts[entries[q].index];
    }
    return;
  }
  std::size_t middle = begin + (end - begin) / 2;
  std::vector<OverlapBox> earlier;
  std::vector<OverlapBox> later;
  std::vector<std::size_t> laterIndex;
  for (std::size_t e = begin; e < middle; ++e)
    if (!entries[e].isQuery) earlier.push_back(boxes[entries[e].index].box);
  for (std::size_t e = middle; e < end; ++e)
    if (entries[e].isQuery) {
      later.push_back(queries[entries[e].index].box);
      laterIndex.push_back(entries[e].index);
    }
  if (!earlier.empty() && !later.empty()) {
    std::vector<std::uint64_t> across = countIntersecting(earlier, later);
    for (std::size_t q = 0; q < later.size(); ++q) counts[laterIndex[q]] += across[q];
  }
  countAcross(entries, begin, middle, boxes, queries, counts);
  countAcross(entries, middle, end, boxes, queries, counts);
}

}  // namespace

std::vector<std::uint64_t> countEarlierIntersecting(const std::vector<OrderedBox>& boxes,
                                                    const std::vector<OrderedBox>& queries) {
  std::vector<Entry> entries;
  entries.reserve(boxes.size() + queries.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) entries.push_back({boxes[i].order, false, i});
  for (std::size_t i = 0; i < queries.size(); ++i) entries.push_back({queries[i].order, true, i});
  // A query goes before a box of the same order, so that box never counts as earlier.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.isQuery > b.isQuery;
  });
  std::vector<std::uint64_t> counts(queries.size(), 0);
  countAcross(entries, 0, entries.size(), boxes, queries, counts);
  return counts;
}

}  // namespace quorbelui
