#pragma once
// Lists and counts the overlapping pairs of a set too dense to compare pair
// by pair: each member's partners are counted instead, the listed pairs are
// looked up from the few members that open them, and the rest are only
// counted. The work grows with the number of members (times a few
// logarithms), never with the number of pairs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "kernel/rules/overlap_box.hpp"
#include "kernel/rules/pair_listing.hpp"

namespace quorbelui {

struct PairMember {
  OverlapBox box;
  bool reportable = true;    // whether a pair whose later member this is counts
  std::uint32_t group = 0;   // members of different groups never pair
  std::uint32_t family = 0;  // members of one family never pair
  // Spans drawn from one laminar set (any two nest or lie apart, like the
  // entry and exit times of a walk): members whose spans nest never pair.
  std::uint32_t spanBegin = 0;
  std::uint32_t spanEnd = 0;
};

// The pairs i < j of members (in index order) whose boxes intersect, of one
// group, of different families, with spans apart and j reportable: the first
// `room` of them in order, and how many there are in all.
PairListing listDensePairs(const std::vector<PairMember>& members, std::size_t room);

// The same where some places hold no member (a rectangle that cannot overlap
// anything); the pairs name places in the whole list. The places are taken
// over and released once their members are gathered.
PairListing listDensePairs(std::vector<std::optional<PairMember>> places, std::size_t room);

// Rectangles as members that differ in family and span, so that only their
// boxes and the reportable flags decide.
std::vector<std::optional<PairMember>> unrelatedMembers(const std::vector<Rect>& rects, double tolerance,
                                                        const std::vector<bool>& reportable);

}  // namespace quorbelui
