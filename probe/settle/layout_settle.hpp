#pragma once
// The synchronous settle primitive: runs the loop in short slices, lays the
// view out after each and watches a progress token until it has held still
// long enough or the deadline passes. Time is the loop's monotonic time.
// Also marks the nodes whose frames stayed put between two captures.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/main_loop.hpp"
#include "probe/settle/settle_target.hpp"

namespace quorbelui::probe {

using ProgressToken = std::optional<std::uint64_t>;

struct LayoutSettle {
  static constexpr std::chrono::milliseconds pumpInterval{5};
  static constexpr double minimumQuietInterval = 0.03;
  static constexpr int requiredAgreeingChecks = 2;
  static constexpr std::chrono::milliseconds starvedSliceThreshold{20};

  // Counts consecutive sightings of one token; quiet from the second sighting
  // once the floor has passed since the first. An absent token restarts it.
  struct QuietTracker {
    ProgressToken previous;
    int agreeingChecks = 0;
    std::optional<foundation::LoopTime> quietSince;

    bool observe(ProgressToken token, foundation::LoopTime now, double floorSeconds);
  };

  struct Outcome {
    bool isSettled = false;
    int iterations = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
  };

  // Lays out once, then observes, slices and lays out again until quiet or
  // `deadlineSeconds` have passed; a slice that took longer than the starved
  // threshold gets a second layout pass.
  static Outcome pump(const SettleTarget& target, double deadlineSeconds, double minimumQuietSeconds,
                      const std::function<ProgressToken()>& progress);

  // Runs one slice and the layout passes that follow it.
  static void sliceAndLayout(const SettleTarget& target);

  // `after` with "motion.settled" and "motion.reducedMotionRequested" on every
  // identified node that `before` also has (the first of a repeated id).
  static SemanticNode annotateMotionSettling(const SemanticNode& before, const SemanticNode& after,
                                             bool reduceMotionEnabled);
};

}  // namespace quorbelui::probe
