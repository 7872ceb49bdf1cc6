#pragma once
// Finds the pairs of rectangles that overlap by more than a tolerance in both
// directions, without comparing every pair.

#include <cstddef>
#include <functional>
#include <vector>

#include "kernel/tree/geometry.hpp"

namespace quorbelui {

// The most pairs a sweep over `count` rectangles may compare: a few per
// rectangle, as laid-out screens have. Denser sets are counted instead.
constexpr std::size_t sweepWorkLimit(std::size_t count) { return 16 * count + 1024; }

// Called with i < j, the overlap's width (min of the right edges minus max of
// the left edges) and its height (the same for bottom and top).
using OverlapVisit = std::function<void(std::size_t i, std::size_t j, double width, double height)>;

// Visits every pair of non-empty rectangles whose overlap is wider and taller
// than `tolerance`, in no particular order. Sweeps along the axis on which
// fewer pairs of extents overlap, so the work follows the pairs that can
// overlap (the vertical one without a look at the other when it compares
// fewer pairs than a sort costs); when even that sweep would compare more
// than `workLimit` pairs, visits none and answers false.
bool forEachOverlappingPair(const std::vector<Rect>& rects, double tolerance, std::size_t workLimit,
                            const OverlapVisit& visit);

// The overlap's width and height as `forEachOverlappingPair` gives them.
std::pair<double, double> overlapSize(const Rect& a, const Rect& b);

}  // namespace quorbelui
