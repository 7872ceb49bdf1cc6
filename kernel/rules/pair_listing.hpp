#pragma once
// The pairs a pairwise rule lists: the first ones in the rule's order, up to
// the room it has left, and how many there are in all.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quorbelui {

using IndexPair = std::pair<std::uint32_t, std::uint32_t>;  // (earlier, later)

struct PairListing {
  std::vector<IndexPair> pairs;  // ordered by earlier, then later
  std::uint64_t total = 0;       // every pair found, listed or not
};

// Collects pairs that arrive in any order and keeps the first `room` of them,
// in memory that follows the room rather than the number of pairs.
class PairSelection {
 public:
  explicit PairSelection(std::size_t room) : room_(room) {}

  void add(std::uint32_t earlier, std::uint32_t later);
  PairListing take() &&;

 private:
  void trim();

  std::size_t room_;
  std::uint64_t total_ = 0;
  std::vector<IndexPair> kept_;
};

}  // namespace quorbelui
