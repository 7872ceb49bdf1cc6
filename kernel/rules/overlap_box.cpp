#include "kernel/rules/overlap_box.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quorbelui {
namespace {

// Doubles as integers in the same order (both zeros alike), so that a search
// over them can halve the representable values between two bounds.
std::int64_t orderKey(double value) {
  auto bits = std::bit_cast<std::int64_t>(value);
  return bits >= 0 ? bits : std::numeric_limits<std::int64_t>::min() - bits;
}

double fromOrderKey(std::int64_t key) {
  return std::bit_cast<double>(key >= 0 ? key : std::numeric_limits<std::int64_t>::min() - key);
}

// The least far edge e with e - near > tolerance. Rounded subtraction never
// falls as e grows, so the edges that pass form one upper range: search it
// between `near` (which fails) and an edge that passes.
double leastFarEdge(double near, double tolerance) {
  auto passes = [&](double edge) { return edge - near > tolerance; };
  // Mostly the answer lies within a step or two of near + tolerance.
  double edge = near + tolerance;
  for (int step = 0; step < 3; ++step) {
    bool passing = passes(edge);
    double below = std::nextafter(edge, -INFINITY);
    if (passing && !passes(below)) return edge;
    edge = passing ? below : std::nextafter(edge, INFINITY);
  }
  double high = std::max(near + 2 * tolerance, std::nextafter(near, INFINITY));
  if (!passes(high)) high = INFINITY;
  std::int64_t low = orderKey(near), up = orderKey(high);
  while (static_cast<std::uint64_t>(up) - static_cast<std::uint64_t>(low) > 1) {
    std::int64_t middle =
        low + static_cast<std::int64_t>((static_cast<std::uint64_t>(up) - static_cast<std::uint64_t>(low)) / 2);
    (passes(fromOrderKey(middle)) ? up : low) = middle;
  }
  return fromOrderKey(up);
}

}  // namespace

std::optional<OverlapBox> overlapBox(const Rect& rect, double tolerance) {
  if (rect.isEmpty()) return std::nullopt;
  OverlapBox box{leastFarEdge(rect.x, tolerance), rect.maxX(), leastFarEdge(rect.y, tolerance), rect.maxY()};
  if (!(box.x0 <= box.x1 && box.y0 <= box.y1)) return std::nullopt;
  return box;
}

}  // namespace quorbelui
