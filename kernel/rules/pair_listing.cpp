#include "kernel/rules/pair_listing.hpp"

#include <algorithm>

namespace quorbelui {

void PairSelection::add(std::uint32_t earlier, std::uint32_t later) {
  ++total_;
  if (room_ == 0) return;
  kept_.emplace_back(earlier, later);
  if (kept_.size() >= 2 * room_ + 64) trim();
}

PairListing PairSelection::take() && {
  trim();
  std::sort(kept_.begin(), kept_.end());
  return PairListing{std::move(kept_), total_};
}

void PairSelection::trim() {
  if (kept_.size() <= room_) return;
  auto cut = kept_.begin() + static_cast<std::ptrdiff_t>(room_);
  std::nth_element(kept_.begin(), cut, kept_.end());
  kept_.erase(cut, kept_.end());
}

}  // namespace quorbelui
