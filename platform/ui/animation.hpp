#pragma once
// Transactions, animations and the frame clock that drives them. A state
// change made inside `HostingView::withTransaction` carries that transaction
// to the views it rebuilds; when the transaction (or an `animation(_, value)`
// modifier whose value changed) has an animation and animations are not
// disabled, changed opacities, offsets and fill colours move from their old
// to their new value over the animation's duration, timed by the host's
// frame clock. A manual frame clock makes animations deterministic.

#include <optional>

namespace quorbelui::platform::ui {

enum class AnimationCurve { linear, easeIn, easeOut, easeInOut };

struct Animation {
  AnimationCurve curve = AnimationCurve::easeInOut;
  double duration = 0.35;  // seconds
  double delay = 0;

  static Animation linear(double duration = 0.35) { return {AnimationCurve::linear, duration, 0}; }
  static Animation easeIn(double duration = 0.35) { return {AnimationCurve::easeIn, duration, 0}; }
  static Animation easeOut(double duration = 0.35) { return {AnimationCurve::easeOut, duration, 0}; }
  static Animation easeInOut(double duration = 0.35) { return {AnimationCurve::easeInOut, duration, 0}; }
  static Animation standard() { return easeInOut(); }
  Animation delayed(double seconds) const { return {curve, duration, seconds}; }

  // Progress from 0 to 1 at `elapsed` seconds after the start.
  double progress(double elapsed) const;
  bool isFinished(double elapsed) const { return elapsed >= delay + duration; }

  friend bool operator==(const Animation&, const Animation&) = default;
};

struct Transaction {
  std::optional<Animation> animation;
  bool disablesAnimations = false;

  Transaction() = default;
  explicit Transaction(std::optional<Animation> animation) : animation(animation) {}
};

// Seconds on the host's animation time line.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double now() const = 0;
};

// Time moves only when told to; `tick` advances one frame of 1/60 s.
class ManualFrameClock : public FrameClock {
 public:
  static constexpr double frameInterval = 1.0 / 60.0;
  double now() const override { return now_; }
  void advance(double seconds) { now_ += seconds; }
  void tick(int frames = 1) { now_ += frameInterval * frames; }

 private:
  double now_ = 0;
};

// The monotonic clock, in seconds since the clock was made.
class SteadyFrameClock : public FrameClock {
 public:
  SteadyFrameClock();
  double now() const override;

 private:
  long long startNanoseconds_;
};

}  // namespace quorbelui::platform::ui
