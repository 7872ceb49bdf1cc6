#include "platform/ui/animation.hpp"

#include <algorithm>
#include <chrono>

namespace quorbelui::platform::ui {
namespace {

long long steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

double Animation::progress(double elapsed) const {
  if (duration <= 0) return elapsed >= delay ? 1 : 0;
  const double t = std::clamp((elapsed - delay) / duration, 0.0, 1.0);
  switch (curve) {
    case AnimationCurve::linear: return t;
    case AnimationCurve::easeIn: return t * t;
    case AnimationCurve::easeOut: return t * (2 - t);
    case AnimationCurve::easeInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

SteadyFrameClock::SteadyFrameClock() : startNanoseconds_(steadyNanoseconds()) {}

double SteadyFrameClock::now() const { return static_cast<double>(steadyNanoseconds() - startNanoseconds_) / 1e9; }

}  // namespace quorbelui::platform::ui
