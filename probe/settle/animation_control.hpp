#pragma once
// Runs one state change of a hosted scenario under a settle policy.

#include <functional>

#include "platform/ui/hosting_view.hpp"
#include "probe/settle/settle_policy.hpp"
#include "probe/settle/settle_target.hpp"

namespace quorbelui::probe {

struct AnimationControl {
  static constexpr int displayLinkPumpIterations = 2;

  // Runs `body` once and returns the number of flushes made: under
  // `skipAnimations` inside a transaction that disables animations (0); under
  // `runAnimations` inside an empty transaction, followed by one layout pass
  // that commits the change and two slices that start its animations (1).
  static int apply(SettlePolicy policy, platform::ui::HostingView& view, const SettleTarget& target,
                   const std::function<void()>& body);
};

}  // namespace quorbelui::probe
