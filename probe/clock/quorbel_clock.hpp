#pragma once
// The virtual clock of a hosted scenario: time starts at zero and moves only
// when a caller advances it. Scenario code sleeps on it instead of a real
// clock, so a settle can see every pending delay. Any thread may call it; all
// state sits behind one mutex that is never held while a completion runs.
//
//   clock->sleep(clock->now().advanced(1s), token, [](QuorbelClock::SleepEnd end) { ... });
//   clock->advance(1s);  // runs the completion with SleepEnd::resumed

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>

#include "platform/foundation/main_loop.hpp"
#include "platform/ui/environment.hpp"

namespace quorbelui::probe {

class QuorbelClock {
 public:
  using Duration = std::chrono::nanoseconds;

  struct Instant {
    Duration offset{0};
    Instant advanced(Duration by) const { return {offset + by}; }
    Duration duration(Instant to) const { return to.offset - offset; }
    friend auto operator<=>(const Instant&, const Instant&) = default;
  };

  enum class SleepEnd { resumed, cancelled };
  using Completion = std::function<void(SleepEnd)>;

  QuorbelClock() = default;
  QuorbelClock(const QuorbelClock&) = delete;
  QuorbelClock& operator=(const QuorbelClock&) = delete;

  Instant now() const;
  static constexpr Duration minimumResolution{1};
  std::size_t pendingWaiterCount() const;

  // Moves the time forward and resumes, outside the lock, every sleep whose
  // deadline it reaches; they all see the new time. A negative duration moves nothing.
  void advance(Duration by);

  // Runs `completion` exactly once: with `resumed` when the clock reaches
  // `until` (at once when it already has), with `cancelled` when `token` is
  // cancelled first (at once when it already is, even for a passed deadline).
  void sleep(Instant until, foundation::CancellationToken token, Completion completion);

 private:
  struct CancelHandler {
    QuorbelClock* clock;
    std::uint64_t id;
    void operator()() const {
      QuorbelClock* const target = clock;
      const std::uint64_t sleepId = id;
      target->cancelSleep(sleepId);
    }
  };
  struct Sleep {
    std::uint64_t id = 0;
    Instant deadline;
    Completion completion;
    std::unique_ptr<std::stop_callback<CancelHandler>> handler;
  };

  void cancelSleep(std::uint64_t id);
  void finish(const std::shared_ptr<Sleep>& sleep, SleepEnd end);

  mutable std::mutex mutex_;
  Instant now_;
  std::map<std::uint64_t, std::shared_ptr<Sleep>> waiters_;
  std::set<std::uint64_t> cancelledBeforeRegistration_;
  std::uint64_t nextId_ = 1;
};

// The clock of the hosted scenario; absent outside a host.
inline const platform::ui::EnvironmentKey<std::shared_ptr<QuorbelClock>> quorbelClock{nullptr};

}  // namespace quorbelui::probe
