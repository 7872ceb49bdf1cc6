#include "probe/host/host_size.hpp"

#include <algorithm>
#include <cmath>

namespace quorbelui::probe {
namespace {

double side(double requested, bool& clamped) {
  if (!std::isfinite(requested) || requested < 0) {
    clamped = true;
    return HostSize::cap;
  }
  const double ceiling = std::ceil(requested) + 0.0;  // -0 becomes 0
  if (ceiling > HostSize::cap) clamped = true;
  return std::min(ceiling, HostSize::cap);
}

}  // namespace

HostSize HostSize::fromRequested(Size requested) {
  HostSize result;
  result.size.width = side(requested.width, result.wasClamped);
  result.size.height = side(requested.height, result.wasClamped);
  return result;
}

}  // namespace quorbelui::probe
