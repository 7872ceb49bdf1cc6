#pragma once
// The main loop of a process: jobs posted from any thread, one-shot and
// repeating timers, and runs until a condition holds, a deadline passes or a
// cancellation token is cancelled. Time comes from an injectable source: the
// monotonic clock, or a manual source whose waits jump straight to their end
// so that tests never sleep. Cancellation tokens are `std::stop_token`s.
//
//   MainLoop loop;
//   loop.scheduleTimer(std::chrono::milliseconds(5), [&] { done = true; });
//   loop.runUntil([&] { return done; }, loop.now() + std::chrono::seconds(1));

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace quorbelui::foundation {

using LoopClock = std::chrono::steady_clock;
using LoopTime = LoopClock::time_point;
using LoopDuration = LoopClock::duration;

using CancellationSource = std::stop_source;
using CancellationToken = std::stop_token;

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual LoopTime now() const = 0;
  // Waits, with `lock` held on entry and exit, until `deadline` or until `wake` is notified.
  virtual void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, LoopTime deadline) = 0;
};

class SteadyTimeSource : public TimeSource {
 public:
  LoopTime now() const override { return LoopClock::now(); }
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, LoopTime deadline) override {
    wake.wait_until(lock, deadline);
  }
};

// Starts at the clock's epoch; moves only by `advance` and by waits, which end at once at their deadline.
class ManualTimeSource : public TimeSource {
 public:
  LoopTime now() const override;
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, LoopTime deadline) override;
  void advance(LoopDuration by);

 private:
  mutable std::mutex mutex_;
  LoopTime now_{};
};

class MainLoop {
 public:
  using TimerId = std::uint64_t;

  explicit MainLoop(std::shared_ptr<TimeSource> time = std::make_shared<SteadyTimeSource>());

  // The process's loop on the monotonic clock, made on first use.
  static MainLoop& main();

  LoopTime now() const { return time_->now(); }

  // Runs `job` on the loop after the jobs posted before it. Any thread.
  void post(std::function<void()> job);
  // Runs `action` once `delay` has passed, and then every `repeat` when given. Any thread.
  TimerId scheduleTimer(LoopDuration delay, std::function<void()> action,
                        std::optional<LoopDuration> repeat = std::nullopt);
  void cancelTimer(TimerId id);

  // Called, from the posting thread, after each post and timer scheduling: a
  // loop of another toolkit that drains this one (runPending) on its own
  // thread is told there is work. Set before other threads post; empty removes it.
  void setWakeHook(std::function<void()> hook);
  // When the earliest timer falls due; none without timers.
  std::optional<LoopTime> nextTimerDue();

  // Runs posted jobs and due timers until `condition` holds (it is checked
  // before each job), `deadline` passes or `token` is cancelled; true when the
  // condition held.
  bool runUntil(const std::function<bool()>& condition, LoopTime deadline, CancellationToken token = {});
  // Runs for `duration`, whatever happens.
  void runFor(LoopDuration duration, CancellationToken token = {});
  // Runs the jobs posted so far and the timers due now, without waiting; returns how many ran.
  std::size_t runPending();

 private:
  struct Timer {
    std::function<void()> action;
    std::optional<LoopDuration> repeat;
  };
  // Takes the next job or due timer, or nothing.
  std::function<void()> takeReady(LoopTime now);

  std::shared_ptr<TimeSource> time_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::map<std::pair<LoopTime, TimerId>, Timer> timers_;
  std::map<TimerId, LoopTime> timerDue_;
  TimerId nextTimer_ = 1;
  std::function<void()> wakeHook_;
};

}  // namespace quorbelui::foundation
