#include "cli/daemon/methods/live_methods.hpp"

#include <gtest/gtest.h>

#include "cli/commands/live_subcommand.hpp"
#include "cli/daemon/daemon_method_failure.hpp"
#include "cli/daemon/quorbel_daemon.hpp"
#include "cli/tests/engine/engine_fixture.hpp"
#include "cli/tests/live/fake_live_services.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::FakeLive;

class LiveMethodsTest : public testing::EngineFixture {};

TEST_F(LiveMethodsTest, EightMethodsNeedTheLiveArgumentsAndFailAsLiveUnavailable) {
  FakeLive live;
  live.tree.text = "Hello";
  std::vector<DaemonMethod> methods = liveMethods([&] { return live.services(); });
  ASSERT_EQ(methods.size(), 1u);
  const DaemonMethod& method = methods.front();
  EXPECT_EQ(method.names.size(), 8u);
  EXPECT_EQ(method.thread, MethodThread::mainLoop);
  EXPECT_EQ(method.refusal({.method = "live_verify"}), "live operation requires a target");

  DaemonRequest request = QuorbelDaemon::decode(
      R"({"id":"1","method":"live_verify","live":{"pid":12,"surface":"window:0","timeout":5,"expectText":"Hello"}})");
  ASSERT_TRUE(request.live);
  EXPECT_EQ(method.refusal(request), std::nullopt);
  QuorbelEngine served = engine();
  DaemonResult answer = method.run(request, served, {}, {});
  EXPECT_EQ(std::get<Quorbel>(answer).status, Quorbel::Status::pass);

  request.live->timeout = 0;
  request.live->path = "root/button[0]";
  try {
    method.run(request, served, {}, {});
    ADD_FAILURE() << "no failure";
  } catch (const DaemonMethodFailure& failure) {
    EXPECT_STREQ(failure.what(), "live-unavailable: timeout must be in (0, 60] seconds");
    ASSERT_EQ(failure.findings().size(), 1u);
    EXPECT_EQ(
        failure.findings()[0],
        (Finding{"live-unavailable", Finding::Severity::warning, "root/button[0]",
                 "Native input or observation could not be completed; no UI quorbel was produced.", std::nullopt}));
  }
}

TEST_F(LiveMethodsTest, TheLiveCommandCarriesItsOptionsUncheckedAndFlagsOnlyWhenGiven) {
  QuorbelUITool::Live command;
  command.operation = "vision-inspect";
  command.pid = 123;
  DaemonRequest request = command.request();
  EXPECT_EQ(request.method, "live_vision_inspect");
  EXPECT_EQ(QuorbelDaemon::encode(request),
            R"({"live":{"pid":123,"surface":"window:0","timeout":5},"method":"live_vision_inspect"})"
            "\n");
  command.operation = "inspect";
  command.includeRectangles = true;
  command.allowMenuActivate = true;
  command.maxFindings = -4;
  command.script = "x";
  request = command.request();
  EXPECT_EQ(request.method, "live_inspect");
  EXPECT_EQ(request.live->includeRectangles, true);
  EXPECT_EQ(request.live->activate, std::nullopt);
  EXPECT_EQ(request.live->allowMenuActivate, true);
  EXPECT_EQ(request.live->maxFindings, -4);
  EXPECT_EQ(request.live->script, "x");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
