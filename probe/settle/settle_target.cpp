#include "probe/settle/settle_target.hpp"

#include <cmath>

namespace quorbelui::probe {
namespace {
constexpr double kLongestWait = 24 * 60 * 60;
}

foundation::LoopDuration settleDuration(double seconds) {
  if (std::isnan(seconds) || seconds < 0) seconds = 0;
  if (seconds > kLongestWait) seconds = kLongestWait;
  return std::chrono::duration_cast<foundation::LoopDuration>(std::chrono::duration<double>(seconds));
}

double secondsBetween(foundation::LoopTime from, foundation::LoopTime to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace quorbelui::probe
