#pragma once
// A value that may be moving from an old to a new target under an animation.

#include <optional>

#include "platform/ui/animation.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::ui {

inline double interpolateValue(double a, double b, double t) { return a + (b - a) * t; }
inline Point interpolateValue(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
inline ResolvedColor interpolateValue(const ResolvedColor& a, const ResolvedColor& b, double t) {
  return interpolate(a, b, t);
}

template <typename T>
struct Animated {
  struct Track {
    T from;
    double start;
    Animation animation;
  };

  T target{};
  std::optional<Track> track;

  T presented(double now) const {
    if (!track) return target;
    return interpolateValue(track->from, target, track->animation.progress(now - track->start));
  }
  bool isRunning(double now) const { return track && !track->animation.isFinished(now - track->start); }

  // The value after an update: animates from what was shown when an animation
  // applies, keeps a running track towards an unchanged target, else jumps.
  static Animated updated(const Animated* previous, T newTarget, const std::optional<Animation>& animation,
                          double now) {
    Animated next{newTarget, std::nullopt};
    if (previous == nullptr) return next;
    if (previous->target == newTarget) {
      if (previous->isRunning(now)) next.track = previous->track;
      return next;
    }
    if (animation) next.track = Track{previous->presented(now), now, *animation};
    return next;
  }
};

}  // namespace quorbelui::platform::ui
