#pragma once
// Finds, for one member of a pair set, the earlier members of a small chosen
// set that pair with it: a tree of boxes that skips whole branches lying
// apart, later in order, closed, or of the member's own family or another group.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/rules/dense_pairs.hpp"

namespace quorbelui {

class PartnerIndex {
 public:
  // `items` are indices into `members`, which must outlive the index.
  PartnerIndex(const std::vector<PairMember>& members, std::vector<std::uint32_t> items);

  // Sets `found` to the positions in `items` of the open items earlier than
  // `later` that pair with it.
  void findPartners(std::uint32_t later, std::vector<std::size_t>& found) const;
  // The item takes no further part.
  void close(std::size_t item);

 private:
  struct Node {
    std::size_t begin;  // the items below, as positions
    std::size_t end;
    std::int32_t parent;
    std::int32_t left = -1;
    std::int32_t right = -1;
    std::size_t open = 0;  // open items below
    // Bounds of the items below: a branch can hold a partner only if some box
    // starts before the member ends and some box ends after it starts.
    double minX0 = 0, maxX1 = 0, minY0 = 0, maxY1 = 0;
    std::uint32_t firstOrder = 0;
    std::uint32_t group = 0;   // one value for all items below, or `mixed`
    std::uint32_t family = 0;  // likewise
  };

  std::int32_t build(std::size_t begin, std::size_t end, std::int32_t parent, int depth);
  bool mayHold(const Node& node, const PairMember& later, std::uint32_t order) const;
  bool pairs(std::uint32_t earlier, std::uint32_t later) const;

  const std::vector<PairMember>& members_;
  std::vector<std::uint32_t> items_;     // reordered by the tree; positions below are into it
  std::vector<std::size_t> positionOf_;  // item's place in the caller's list -> position
  std::vector<std::size_t> callerItem_;  // position -> item's place in the caller's list
  std::vector<bool> open_;
  std::vector<Node> nodes_;
  std::vector<std::int32_t> leafOf_;  // position -> leaf node
  mutable std::vector<std::int32_t> pending_;
};

}  // namespace quorbelui
