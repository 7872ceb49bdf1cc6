#pragma once
// The probes to draw transparent in a visibility re-render, the number of the
// current masking, and the masking each probe (and the root's sentinel) last
// rendered under. Only a change of `hidden` makes observing views render again.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/environment.hpp"
#include "platform/ui/observable_object.hpp"

namespace quorbelui::probe {

// The key under which the root's sentinel acknowledges: NUL, then "quorbel-mask-sentinel".
inline constexpr std::string_view maskSentinelKey{"\0quorbel-mask-sentinel", 22};

class ProbeVisibilityMask : public platform::ui::ObservableObject {
 public:
  const std::set<std::string>& hidden() const { return hidden_; }
  // Announces the change to observers before it takes effect.
  void setHidden(std::set<std::string> ids);
  std::int64_t generation() const { return generation_; }
  void setGeneration(std::int64_t generation) { generation_ = generation; }
  const std::map<std::string, std::int64_t, std::less<>>& acknowledged() const { return acknowledged_; }

  // Notes that the view under `key` rendered with the current generation; announces nothing.
  void acknowledge(std::string_view key);
  // True when every key acknowledged the current generation; true for none.
  bool hasAcknowledged(const std::set<std::string>& keys) const;

 private:
  std::set<std::string> hidden_;
  std::int64_t generation_ = 0;
  std::map<std::string, std::int64_t, std::less<>> acknowledged_;
};

// The mask of the nearest root above a view; absent outside any root.
inline const platform::ui::EnvironmentKey<std::shared_ptr<ProbeVisibilityMask>> probeVisibilityMask{nullptr};

}  // namespace quorbelui::probe
