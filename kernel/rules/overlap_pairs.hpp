#pragma once
// Finds the pairs of rectangles that overlap by more than a tolerance in both
// directions, without comparing every pair.

#include <cstddef>
#include <vector>

#include "kernel/tree/geometry.hpp"

namespace quorbelui {

struct OverlapPair {
  std::size_t earlier;
  std::size_t later;
  double width;   // min of the right edges minus max of the left edges
  double height;  // the same for bottom and top
};

// Every pair i < j of non-empty rectangles whose overlap is wider and taller
// than `tolerance`, ordered by i, then j. Sweeps along the axis on which fewer
// pairs of extents overlap, so the work follows the pairs that can overlap.
std::vector<OverlapPair> overlappingPairs(const std::vector<Rect>& rects, double tolerance);

}  // namespace quorbelui
