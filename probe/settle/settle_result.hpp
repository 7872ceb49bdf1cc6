#pragma once
// How a settle ended: quiet after a duration, or at its deadline with the
// tree delta that was still open.

#include "kernel/delta/tree_delta.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::probe {

struct SettleResult {
  enum class Case { settled, timedOut };

  Case settleCase = Case::settled;
  foundation::LoopDuration after{0};
  TreeDelta lastDelta;

  static SettleResult settled(foundation::LoopDuration after) { return {Case::settled, after, {}}; }
  static SettleResult timedOut(TreeDelta lastDelta) { return {Case::timedOut, {}, std::move(lastDelta)}; }
  bool isSettled() const { return settleCase == Case::settled; }

  friend bool operator==(const SettleResult&, const SettleResult&) = default;
};

}  // namespace quorbelui::probe
