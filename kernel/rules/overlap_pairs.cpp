#include "kernel/rules/overlap_pairs.hpp"

#include <algorithm>
#include <bit>

namespace quorbelui {
namespace {

struct Extent {
  double start;
  double end;
  std::size_t index;
};

std::vector<Extent> sortedExtents(const std::vector<Rect>& rects, bool horizontal) {
  std::vector<Extent> extents;
  extents.reserve(rects.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    extents.push_back(horizontal ? Extent{r.x, r.maxX(), i} : Extent{r.y, r.maxY(), i});
  }
  std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.start < b.start; });
  return extents;
}

// The first of the sorted `starts` from `from` on that is not below `value`:
// searched outward from `from` first, since most extents end before many
// later ones start.
std::vector<double>::const_iterator firstNotBelow(std::vector<double>::const_iterator from,
                                                  std::vector<double>::const_iterator last, double value) {
  auto low = from;
  auto high = from;
  for (std::ptrdiff_t step = 1; high != last && *high < value; step *= 2) {
    low = high + 1;
    high = last - high > step ? high + step : last;
  }
  return std::lower_bound(low, high, value);
}

// How many later extents start before each extent ends, the work of a sweep
// along this axis; the count stops once it passes `limit`.
std::size_t sweepWork(const std::vector<Extent>& extents, std::size_t limit) {
  std::vector<double> starts(extents.size());
  for (std::size_t k = 0; k < extents.size(); ++k) starts[k] = extents[k].start;
  std::size_t work = 0;
  for (std::size_t k = 0; k < extents.size() && work <= limit; ++k) {
    auto from = starts.cbegin() + static_cast<std::ptrdiff_t>(k) + 1;
    work += static_cast<std::size_t>(firstNotBelow(from, starts.cend(), extents[k].end) - from);
  }
  return work;
}

void visitIfOverlapping(const std::vector<Rect>& rects, std::size_t i, std::size_t j, double tolerance,
                        const OverlapVisit& visit) {
  auto [width, height] = overlapSize(rects[i], rects[j]);
  if (width > tolerance && height > tolerance) visit(i, j, width, height);
}

// Visits the overlapping pairs among those whose extents along the sorted axis overlap.
void sweepAlong(const std::vector<Extent>& sweep, const std::vector<Rect>& rects, double tolerance,
                const OverlapVisit& visit) {
  for (std::size_t k = 0; k < sweep.size(); ++k) {
    for (std::size_t m = k + 1; m < sweep.size() && sweep[m].start < sweep[k].end; ++m) {
      visitIfOverlapping(rects, std::min(sweep[k].index, sweep[m].index), std::max(sweep[k].index, sweep[m].index),
                         tolerance, visit);
    }
  }
}

// About how many comparisons sorting `count` extents takes.
std::size_t sortCost(std::size_t count) { return count * static_cast<std::size_t>(std::bit_width(count)); }

// Below this many rectangles comparing every pair costs less than sorting.
constexpr std::size_t kSweepThreshold = 12;

}  // namespace

std::pair<double, double> overlapSize(const Rect& a, const Rect& b) {
  return {std::min(a.maxX(), b.maxX()) - std::max(a.x, b.x), std::min(a.maxY(), b.maxY()) - std::max(a.y, b.y)};
}

bool forEachOverlappingPair(const std::vector<Rect>& rects, double tolerance, std::size_t workLimit,
                            const OverlapVisit& visit) {
  if (rects.size() < kSweepThreshold) {
    if (rects.size() * (rects.size() - 1) / 2 > workLimit) return false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) visitIfOverlapping(rects, i, j, tolerance, visit);
    return true;
  }
  // Laid-out screens stack their content downwards, so the vertical sweep is
  // tried first; when it compares no more pairs than sorting along the other
  // axis would cost, that sort cannot pay for itself.
  std::vector<Extent> byY = sortedExtents(rects, false);
  // Counts past the limit only need to lose to a count within it.
  std::size_t workY = sweepWork(byY, workLimit);
  if (workY <= std::min(workLimit, sortCost(rects.size()))) {
    sweepAlong(byY, rects, tolerance, visit);
    return true;
  }
  std::vector<Extent> byX = sortedExtents(rects, true);
  std::size_t workX = sweepWork(byX, workLimit);
  if (std::min(workX, workY) > workLimit) return false;
  sweepAlong(workX <= workY ? byX : byY, rects, tolerance, visit);
  return true;
}

}  // namespace quorbelui
