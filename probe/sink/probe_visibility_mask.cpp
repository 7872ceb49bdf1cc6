#include "probe/sink/probe_visibility_mask.hpp"

namespace quorbelui::probe {

void ProbeVisibilityMask::setHidden(std::set<std::string> ids) {
  sendWillChange();
  hidden_ = std::move(ids);
}

void ProbeVisibilityMask::acknowledge(std::string_view key) {
  auto found = acknowledged_.find(key);
  if (found == acknowledged_.end())
    acknowledged_.emplace(std::string(key), generation_);
  else
    found->second = generation_;
}

bool ProbeVisibilityMask::hasAcknowledged(const std::set<std::string>& keys) const {
  for (const auto& key : keys) {
    auto found = acknowledged_.find(key);
    if (found == acknowledged_.end() || found->second != generation_) return false;
  }
  return true;
}

}  // namespace quorbelui::probe
