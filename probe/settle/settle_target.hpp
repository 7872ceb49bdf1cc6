#pragma once
// What settling drives: the loop whose slices it runs, a layout pass of the
// hosted view, and a slice of the loop (which also moves animation time).

#include <chrono>
#include <functional>

#include "platform/foundation/main_loop.hpp"

namespace quorbelui::probe {

struct SettleTarget {
  foundation::MainLoop* loop = nullptr;
  // Marks the view as needing layout, then lays it out.
  std::function<void()> layoutPass;
  // Runs the loop for one slice.
  std::function<void(foundation::LoopDuration)> slice;
};

// A deadline or timeout in seconds as a loop duration: NaN and negative
// values count as 0, values above one day as one day.
foundation::LoopDuration settleDuration(double seconds);

// Seconds between two loop times.
double secondsBetween(foundation::LoopTime from, foundation::LoopTime to);

}  // namespace quorbelui::probe
