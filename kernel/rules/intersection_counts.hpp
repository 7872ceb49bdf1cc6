#pragma once
// Counts, for each of many query boxes, the boxes of a set that it
// intersects, without comparing every pair: the pairwise rules count the
// overlaps they do not list this way.

#include <cstdint>
#include <vector>

#include "kernel/rules/overlap_box.hpp"

namespace quorbelui {

// For each query, how many of `boxes` it intersects (itself too, when it is among them).
std::vector<std::uint64_t> countIntersecting(const std::vector<OverlapBox>& boxes,
                                             const std::vector<OverlapBox>& queries);

struct OrderedBox {
  OverlapBox box;
  std::uint64_t order;  // boxes of one item share it; a box never comes before itself
};

// For each query, how many of `boxes` come strictly before it in order and intersect it.
std::vector<std::uint64_t> countEarlierIntersecting(const std::vector<OrderedBox>& boxes,
                                                    const std::vector<OrderedBox>& queries);

}  // namespace quorbelui
