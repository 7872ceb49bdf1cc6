#include "kernel/rules/overlap_pairs.hpp"

#include <algorithm>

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

// How many later extents start before each extent ends: the work of a sweep along this axis.
std::size_t sweepWork(const std::vector<Extent>& extents) {
  std::vector<double> starts(extents.size());
  for (std::size_t k = 0; k < extents.size(); ++k) starts[k] = extents[k].start;
  std::size_t work = 0;
  for (std::size_t k = 0; k < extents.size(); ++k) {
    auto end = std::lower_bound(starts.begin() + static_cast<std::ptrdiff_t>(k) + 1, starts.end(), extents[k].end);
    work += static_cast<std::size_t>(end - starts.begin()) - k - 1;
  }
  return work;
}

void visitIfOverlapping(const std::vector<Rect>& rects, std::size_t i, std::size_t j, double tolerance,
                        const OverlapVisit& visit) {
  auto [width, height] = overlapSize(rects[i], rects[j]);
  if (width > tolerance && height > tolerance) visit(i, j, width, height);
}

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
  std::vector<Extent> byX = sortedExtents(rects, true);
  std::vector<Extent> byY = sortedExtents(rects, false);
  std::size_t workX = sweepWork(byX);
  std::size_t workY = sweepWork(byY);
  if (std::min(workX, workY) > workLimit) return false;
  const std::vector<Extent>& sweep = workX <= workY ? byX : byY;
  for (std::size_t k = 0; k < sweep.size(); ++k) {
    for (std::size_t m = k + 1; m < sweep.size() && sweep[m].start < sweep[k].end; ++m) {
      visitIfOverlapping(rects, std::min(sweep[k].index, sweep[m].index), std::max(sweep[k].index, sweep[m].index),
                         tolerance, visit);
    }
  }
  return true;
}

}  // namespace quorbelui
