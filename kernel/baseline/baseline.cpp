#include "kernel/baseline/baseline.hpp"

#include <cmath>
#include <vector>

namespace quorbelui {
namespace {

// From 2^52 on every double is a whole number, so already on the grid; dividing
// one near the largest double by the quantum would give infinity.
constexpr double kWholeNumbersFrom = 4503599627370496.0;

double snapped(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= kWholeNumbersFrom) return value;
  return std::round(value / Baseline::quantum) * Baseline::quantum;
}

}  // namespace

Baseline::Baseline(std::string scenario, std::string schemaVersion, const SemanticNode& tree)
    : scenario_(std::move(scenario)), schemaVersion_(std::move(schemaVersion)), tree_(quantized(tree)) {}

SemanticNode Baseline::quantized(const SemanticNode& tree) {
  SemanticNode copy = tree;
  std::vector<SemanticNode*> pending{&copy};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    Rect& frame = node->frame;
    frame = Rect{snapped(frame.x), snapped(frame.y), snapped(frame.width), snapped(frame.height)};
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  return copy;
}

}  // namespace quorbelui
