#pragma once
// The size a scenario is hosted at: each side rounded up to a whole point and
// capped at 4096; a side that is NaN, infinite or negative becomes 4096.

#include "kernel/tree/geometry.hpp"

namespace quorbelui::probe {

struct HostSize {
  static constexpr double cap = 4096;

  Size size;
  // A side was unusable or above the cap (rounding up does not count).
  bool wasClamped = false;

  static HostSize fromRequested(Size requested);
};

}  // namespace quorbelui::probe
