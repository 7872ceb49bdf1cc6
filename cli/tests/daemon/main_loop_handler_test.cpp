#include "cli/daemon/main_loop_handler.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "cli/tests/engine/fixture_scenarios.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {

using namespace std::chrono_literals;

// An engine over the fixture screens on a loop of real time, which a test
// runs on a thread of its own when it wants requests answered.
class MainLoopHandlerTest : public ::testing::Test {
 protected:
  ~MainLoopHandlerTest() override { stopLooping(); }

  void startLooping() {
    looping_ = std::jthread([this](std::stop_token stop) {
      while (!stop.stop_requested()) loop_.runUntil([] { return false; }, loop_.now() + 50ms, stop);
    });
  }
  void stopLooping() {
    looping_.request_stop();
    loop_.post([] {});
    if (looping_.joinable()) looping_.join();
  }

  // The handler's answer, given up after `patience` so that a wrong wait fails instead of hanging.
  DaemonResponse ask(const DaemonRequest& request, std::chrono::milliseconds patience = 5s) {
    std::stop_source stop;
    std::jthread giveUp([&stop, patience](std::stop_token done) {
      std::mutex mutex;
      std::condition_variable_any never;
      std::unique_lock lock(mutex);
      if (!never.wait_for(lock, done, patience, [] { return false; })) stop.request_stop();
    });
    return handler_(request, stop.get_token());
  }

  foundation::MainLoop loop_;
  quorbelui::testing::TemporaryFolder root_{"quorbelui-loop-handler"};
  QuorbelEngine engine_{testing::fixtureScenarios(loop_),
                        BaselineStore::standard(root_.path()),
                        false,
                        nullptr,
                        WitnessAccess::standard(),
                        loop_};
  DaemonHandler handler_ = mainLoopHandler(engine_);
  std::jthread looping_;
};

TEST_F(MainLoopHandlerTest, PingAndListAnswerWithoutTheLoopAndADroppedRequestFreesIt) {
  // Nobody runs the loop.
  DaemonResponse pong = ask({.method = "ping", .id = "p"});
  ASSERT_TRUE(pong.ok);
  EXPECT_EQ(std::get<Pong>(*pong.result).version, "1.2");
  DaemonResponse listed = ask({.method = "list"});
  ASSERT_TRUE(listed.ok);
  EXPECT_EQ(std::get<ScenarioNames>(*listed.result).names, engine_.scenarioNames());

  // A scenario method needs the loop: stopped before the loop took it, it is dropped.
  DaemonResponse dropped = ask({.method = "render", .scenario = "passing", .id = "r"}, 100ms);
  EXPECT_FALSE(dropped.ok);
  EXPECT_EQ(dropped.id, "r");

  startLooping();
  DaemonResponse rendered = ask({.method = "render", .scenario = "passing"});
  ASSERT_TRUE(rendered.ok) << rendered.error.value_or("");
  EXPECT_TRUE(std::holds_alternative<SemanticNode>(*rendered.result));
}

TEST_F(MainLoopHandlerTest, ARequestGivenUpWhileTheLoopRunsItHoldsBackTheNext) {
  startLooping();
  // The restless screen never settles: its render runs on the loop until its
  // own deadline, waiting in a settle wait that runs other loop jobs.
  DaemonResponse givenUp = ask({.method = "render", .scenario = "restless"}, 300ms);
  EXPECT_FALSE(givenUp.ok);

  std::future<DaemonResponse> next =
      std::async(std::launch::async, [this] { return ask({.method = "render", .scenario = "passing"}, 10s); });
  // Posted at once, it would be answered from inside that settle wait.
  EXPECT_EQ(next.wait_for(500ms), std::future_status::timeout);
  // Ping is not held back meanwhile.
  EXPECT_TRUE(ask({.method = "ping"}, 100ms).ok);
  DaemonResponse rendered = next.get();
  ASSERT_TRUE(rendered.ok) << rendered.error.value_or("");
}

}  // namespace
}  // namespace quorbelui::cli
