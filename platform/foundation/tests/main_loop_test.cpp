#include "platform/foundation/main_loop.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace foundation = quorbelui::foundation;
using namespace std::chrono_literals;

class MainLoopTest : public ::testing::Test {
 protected:
  std::shared_ptr<foundation::ManualTimeSource> time = std::make_shared<foundation::ManualTimeSource>();
  foundation::MainLoop loop{time};
};

TEST_F(MainLoopTest, JobsRunInOrderBeforeTimersAndTimersByDueTime) {
  std::vector<std::string> log;
  loop.scheduleTimer(20ms, [&] { log.push_back("t20"); });
  loop.scheduleTimer(10ms, [&] { log.push_back("t10"); });
  loop.post([&] {
    log.push_back("a");
    loop.post([&] { log.push_back("c"); });
  });
  loop.post([&] { log.push_back("b"); });
  const auto start = loop.now();
  EXPECT_FALSE(loop.runUntil(nullptr, start + 1s));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "t10", "t20"}));
  EXPECT_EQ(loop.now(), start + 1s);  // waiting jumped to the deadline
}

TEST_F(MainLoopTest, RepeatingTimersConditionsAndCancelledTimers) {
  int ticks = 0;
  const auto id = loop.scheduleTimer(
      5ms, [&] { ++ticks; }, 5ms);
  const auto start = loop.now();
  EXPECT_TRUE(loop.runUntil([&] { return ticks == 3; }, start + 1s));
  EXPECT_EQ(loop.now(), start + 15ms);
  loop.cancelTimer(id);
  bool never = false;
  const auto other = loop.scheduleTimer(1ms, [&] { never = true; });
  loop.cancelTimer(other);
  loop.runFor(100ms);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(never);
}

TEST_F(MainLoopTest, RunPendingDoesNotWaitAndCancellationEndsARun) {
  int ran = 0;
  loop.post([&] { ++ran; });
  loop.scheduleTimer(1s, [&] { ++ran; });
  EXPECT_EQ(loop.runPending(), 1u);
  EXPECT_EQ(ran, 1);

  foundation::CancellationSource source;
  loop.post([&] { source.request_stop(); });
  loop.post([&] { ++ran; });
  EXPECT_FALSE(loop.runUntil([] { return false; }, loop.now() + 1h, source.get_token()));
  EXPECT_EQ(ran, 1);  // stopped before the second job
}

TEST(MainLoop, PostsFromAnotherThreadWakeARealLoop) {
  foundation::MainLoop loop;
  bool done = false;
  std::jthread worker([&loop, &done] { loop.post([&done] { done = true; }); });
  EXPECT_TRUE(loop.runUntil([&] { return done; }, loop.now() + 10s));

  foundation::CancellationSource source;
  std::jthread canceller([&source] { source.request_stop(); });
  canceller.join();
  EXPECT_FALSE(loop.runUntil([] { return false; }, loop.now() + 10s, source.get_token()));
}

TEST_F(MainLoopTest, TheWakeHookHearsPostsAndTimersAndTellsTheNextDueTime) {
  int wakes = 0;
  loop.setWakeHook([&wakes] { ++wakes; });
  EXPECT_EQ(loop.nextTimerDue(), std::nullopt);
  loop.post([] {});
  loop.scheduleTimer(30ms, [] {});
  loop.scheduleTimer(10ms, [] {});
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(loop.nextTimerDue(), loop.now() + 10ms);
  loop.setWakeHook({});
  loop.post([] {});
  EXPECT_EQ(wakes, 3);
}
