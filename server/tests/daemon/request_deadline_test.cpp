#include "server/daemon/request_deadline.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::chrono_literals;

// Answers at once, or with method "wait" when stopped (giving up after 3 s);
// records whether the stop came.
struct WaitingHandler {
  bool stopped = false;
  std::thread::id ranOn;

  DaemonResponse operator()(const DaemonRequest& request, std::stop_token stop) {
    ranOn = std::this_thread::get_id();
    stopped = false;
    if (request.method == "wait") {
      std::mutex mutex;
      std::condition_variable_any never;
      std::unique_lock lock(mutex);
      never.wait_for(lock, stop, 3s, [] { return false; });
      stopped = stop.stop_requested();
    }
    if (request.method == "throw") throw std::runtime_error("handler failed");
    return DaemonResponse{true, request.id, Pong{"1.2"}, std::nullopt, std::nullopt};
  }
};

TEST(RequestRunnerTest, DeadlinesOfEveryLengthInAnyOrder) {
  struct Step {
    std::string method;
    double deadline;
    bool timesOut;
  };
  const Step steps[] = {
      {"ping", 10, false},    // the watcher now sleeps towards a deadline 10 s away
      {"wait", 0.1, true},    // a shorter one still stops its handler in time
      {"ping", 0.05, false},  // a quick answer leaves no stop behind
      {"wait", 0.2, true},    // later than the one slept towards: found on waking
      {"ping", 120, false},  {"wait", 0.05, true},
  };
  RequestRunner runner;
  WaitingHandler handler;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.method + " " + std::to_string(step.deadline));
    DaemonResponse answer = runner.run({.method = step.method, .id = "x"}, std::ref(handler), step.deadline);
    EXPECT_EQ(answer.id, "x");
    EXPECT_EQ(answer.ok, !step.timesOut);
    if (step.timesOut) {
      EXPECT_EQ(answer.error, deadlineExceededText(step.deadline));
      EXPECT_TRUE(handler.stopped);
    }
    // The handler runs on the caller's thread.
    EXPECT_EQ(handler.ranOn, std::this_thread::get_id());
  }
}

TEST(RequestRunnerTest, AThrowingHandlerAnswersWithItsError) {
  RequestRunner runner;
  WaitingHandler handler;
  DaemonResponse answer = runner.run({.method = "throw", .id = "t"}, std::ref(handler), 5);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.id, "t");
  EXPECT_EQ(answer.error, "handler failed");
  EXPECT_EQ(deadlineExceededText(120), "request deadline exceeded after 120.0 seconds; the handler was cancelled");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
