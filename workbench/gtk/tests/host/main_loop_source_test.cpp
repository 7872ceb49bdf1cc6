#include "workbench/gtk/host/main_loop_source.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::MainLoop;
using gui_test::runUntil;

TEST(MainLoopSource, RunsJobsAndTimersOfTheLoopOnTheContextThread) {
  MainLoop loop;
  std::vector<std::string> ran;
  const auto contextThread = std::this_thread::get_id();
  loop.post([&] { ran.push_back("before"); });
  MainLoopSource source(loop);

  // Posted from another thread while the context waits in its poll.
  std::jthread poster([&] { loop.post([&] { ran.push_back(std::this_thread::get_id() == contextThread ? "posted" : "wrong thread"); }); });
  ASSERT_TRUE(runUntil([&] { return ran.size() == 2; }));

  // A job that posts another, and a timer that falls due later.
  loop.post([&] { loop.post([&] { ran.push_back("nested"); }); });
  loop.scheduleTimer(std::chrono::milliseconds(20), [&] { ran.push_back("timer"); });
  ASSERT_TRUE(runUntil([&] { return ran.size() == 4; }));
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "posted", "nested", "timer"}));
}

TEST(MainLoopSource, LeavesTheLoopAloneOnceDestroyed) {
  MainLoop loop;
  bool ran = false;
  { MainLoopSource source(loop); }
  loop.post([&] { ran = true; });
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(loop.runPending(), 1u);
  EXPECT_TRUE(ran);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
