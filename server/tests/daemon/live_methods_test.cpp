#include "server/methods/live_methods.hpp"

#include <gtest/gtest.h>

#include "server/vocabulary/daemon_method_failure.hpp"
#include "server/daemon/quorbel_daemon.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "live/tests/runtime/fake_live_services.hpp"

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

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
