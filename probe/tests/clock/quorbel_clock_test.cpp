#include "probe/clock/quorbel_clock.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

using std::chrono::milliseconds;
using std::chrono::seconds;
using SleepEnd = QuorbelClock::SleepEnd;

// Records how each sleep ended and when, and how often its completion ran.
struct Ends {
  std::vector<std::optional<SleepEnd>> ends;
  std::vector<QuorbelClock::Instant> seen;
  QuorbelClock::Completion completion(QuorbelClock& clock) {
    const std::size_t index = ends.size();
    ends.emplace_back();
    seen.emplace_back();
    return [this, index, &clock](SleepEnd end) {
      EXPECT_FALSE(ends[index].has_value()) << "completion ran twice";
      ends[index] = end;
      seen[index] = clock.now();
    };
  }
};

TEST(QuorbelClock, SleepsEndWhenTheClockReachesThem) {
  QuorbelClock clock;
  EXPECT_EQ(clock.now(), QuorbelClock::Instant{});
  EXPECT_EQ(clock.pendingWaiterCount(), 0u);
  Ends ends;
  const auto at = [&](std::chrono::nanoseconds offset) { return QuorbelClock::Instant{offset}; };
  clock.sleep(at(seconds(0)), {}, ends.completion(clock));  // now: at once
  clock.sleep(at(seconds(1)), {}, ends.completion(clock));
  clock.sleep(at(seconds(2)), {}, ends.completion(clock));
  EXPECT_EQ(ends.ends[0], SleepEnd::resumed);
  EXPECT_EQ(clock.pendingWaiterCount(), 2u);
  clock.advance(milliseconds(500));
  clock.advance(milliseconds(-400));  // moves nothing
  EXPECT_EQ(clock.now(), at(milliseconds(500)));
  EXPECT_FALSE(ends.ends[1].has_value());
  clock.advance(milliseconds(500));  // a deadline equal to the new time is due
  EXPECT_EQ(ends.ends[1], SleepEnd::resumed);
  clock.advance(seconds(3));
  EXPECT_EQ(ends.ends[2], SleepEnd::resumed);
  EXPECT_EQ(ends.seen[2], at(milliseconds(4000)));
  EXPECT_EQ(clock.pendingWaiterCount(), 0u);
  EXPECT_EQ(at(seconds(1)).advanced(seconds(2)), at(seconds(3)));
  EXPECT_EQ(at(seconds(1)).duration(at(seconds(3))), seconds(2));
}

TEST(QuorbelClock, CancellationEndsASleepOnce) {
  QuorbelClock clock;
  Ends ends;
  std::stop_source cancelled;
  cancelled.request_stop();
  clock.sleep(QuorbelClock::Instant{}, cancelled.get_token(), ends.completion(clock));  // cancelled even though due
  EXPECT_EQ(ends.ends[0], SleepEnd::cancelled);

  std::stop_source waiting;
  clock.sleep(QuorbelClock::Instant{seconds(1)}, waiting.get_token(), ends.completion(clock));
  EXPECT_EQ(clock.pendingWaiterCount(), 1u);
  waiting.request_stop();
  EXPECT_EQ(ends.ends[1], SleepEnd::cancelled);
  EXPECT_EQ(clock.pendingWaiterCount(), 0u);
  clock.advance(seconds(2));
  EXPECT_EQ(ends.ends[1], SleepEnd::cancelled);

  std::stop_source late;
  clock.sleep(QuorbelClock::Instant{seconds(3)}, late.get_token(), ends.completion(clock));
  clock.advance(seconds(1));
  late.request_stop();  // after the resume: changes nothing
  EXPECT_EQ(ends.ends[2], SleepEnd::resumed);
}

// Sleepers, cancellers and advancers on several threads: every completion runs exactly once.
TEST(QuorbelClock, CompletionsRunExactlyOnceUnderRaces) {
  constexpr int kSleepers = 4;
  constexpr int kSleepsEach = 500;
  QuorbelClock clock;
  std::vector<std::stop_source> sources(kSleepers * kSleepsEach);
  std::vector<std::atomic<int>> runs(kSleepers * kSleepsEach);
  std::atomic<bool> sleepersDone{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kSleepers; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kSleepsEach; ++i) {
        const int index = t * kSleepsEach + i;
        const auto until = clock.now().advanced(std::chrono::microseconds(1 + index % 7));
        clock.sleep(until, sources[index].get_token(), [&runs, index](SleepEnd) { runs[index].fetch_add(1); });
      }
    });
  }
  std::thread canceller([&] {
    for (int index = 0; index < kSleepers * kSleepsEach; index += 3) sources[index].request_stop();
  });
  std::thread advancer([&] {
    while (!sleepersDone.load()) clock.advance(std::chrono::microseconds(1));
  });
  for (auto& thread : threads) thread.join();
  canceller.join();
  sleepersDone = true;
  advancer.join();
  clock.advance(seconds(1));
  for (auto& source : sources) source.request_stop();
  for (std::size_t index = 0; index < runs.size(); ++index) ASSERT_EQ(runs[index].load(), 1) << index;
  EXPECT_EQ(clock.pendingWaiterCount(), 0u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
