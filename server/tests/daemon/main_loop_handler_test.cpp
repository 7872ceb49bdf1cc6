#include "server/daemon/main_loop_handler.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/tests/scenario/fixture_scenarios.hpp"
#include "probe/registry/scenario_registry.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::chrono_literals;

// Runs the loop while its body is built, as a settle wait does, until the
// test releases it (or 5 s pass).
class Pumping : public probe::QuorbelScenario {
 public:
  Pumping(foundation::MainLoop& loop, std::atomic<bool>& released) : loop_(&loop), released_(&released) {}
  std::string name() const override { return "pumping"; }
  testing::ui::View body(probe::ScenarioState&) const override {
    loop_->runUntil([this] { return released_->load(); }, loop_->now() + 5s);
    return testing::titledCard("Pumped");
  }

 private:
  foundation::MainLoop* loop_;
  std::atomic<bool>* released_;
};

// An engine over the passing screen and the pumping one, on a loop of real
// time that a test runs on a thread of its own when it wants requests answered.
class MainLoopHandlerTest : public ::testing::Test {
 protected:
  ~MainLoopHandlerTest() override {
    released_ = true;
    stopLooping();
  }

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
  std::atomic<bool> released_{false};
  quorbelui::testing::TemporaryFolder root_{"quorbelui-loop-handler"};
  QuorbelEngine engine_{
      probe::ScenarioRegistry({
          probe::ScenarioEntry(testing::kFixtureViewport, [] { return std::make_shared<testing::Passing>(); }),
          probe::ScenarioEntry(testing::kFixtureViewport,
                               [this] { return std::make_shared<Pumping>(loop_, released_); }),
      }),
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
  // Given up while its job runs the loop on the loop's thread.
  DaemonResponse givenUp = ask({.method = "render", .scenario = "pumping"}, 300ms);
  EXPECT_FALSE(givenUp.ok);

  std::future<DaemonResponse> next =
      std::async(std::launch::async, [this] { return ask({.method = "render", .scenario = "passing"}, 10s); });
  // Posted at once, it would be answered from inside the job still running.
  EXPECT_EQ(next.wait_for(500ms), std::future_status::timeout);
  // Ping is not held back meanwhile.
  EXPECT_TRUE(ask({.method = "ping"}, 100ms).ok);
  released_ = true;
  DaemonResponse rendered = next.get();
  ASSERT_TRUE(rendered.ok) << rendered.error.value_or("");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
