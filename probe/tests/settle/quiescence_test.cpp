#include "probe/settle/quiescence.hpp"

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

#include <limits>

#include "probe/harness/harness.hpp"
#include "probe/settle/oracle_host_error.hpp"
#include "probe/tests/host/host_fixture.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace tb = quorbelui::testing;

NodePath path(std::vector<std::string> segments) { return NodePath{std::move(segments)}; }

TEST(Quiescence, NamesTheNodeOfTheFirstMoveChangeAdditionOrRemoval) {
  const NodeMove move{path({"$root", "moved"}), {}, {}};
  const NodeChange change{path({"$root", "changed"}), {}};
  const NodeAddition added{path({"$root", "slot"}), 0, tb::node("added")};
  const NodeAddition unnamed{path({"$root", "slot"}), 0, SemanticNode{}};
  const NodePath removed = path({"$root", "removed"});
  struct Case {
    TreeDelta delta;
    std::optional<std::string> node;
  };
  const std::vector<Case> cases = {
      {TreeDelta{{added}, {removed}, {move}, {change}}, "moved"},
      {TreeDelta{{added}, {removed}, {}, {change}}, "changed"},
      {TreeDelta{{added}, {removed}, {}, {}}, "added"},
      {TreeDelta{{unnamed}, {removed}, {}, {}}, "slot"},
      {TreeDelta{{}, {removed}, {}, {}}, "removed"},
      {TreeDelta{{}, {path({})}, {}, {}}, ""},
      {TreeDelta{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Quiescence::findingNodeID(c.delta), c.node) << c.delta.summary();
}

TEST(Quiescence, TimeoutQuorbelFailsWithOneFindingAndOnlyTheSettleTime) {
  EXPECT_FALSE(Quiescence::timeoutQuorbel("s", SettleResult::settled({}), std::nullopt, 1).has_value());

  const TreeDelta changing{{}, {}, {}, {NodeChange{path({"$root", "label"}), {}}}};
  const auto quorbel = Quiescence::timeoutQuorbel("s", SettleResult::timedOut(changing), tb::node("root"), 12.5);
  ASSERT_TRUE(quorbel.has_value());
  EXPECT_EQ(quorbel->status, Quorbel::Status::fail);
  ASSERT_EQ(quorbel->findings.size(), 1u);
  EXPECT_EQ(quorbel->findings[0].nodeID, "label");
  EXPECT_EQ(quorbel->findings[0].message,
            "settle timed out while the tree was still changing (added 0, removed 0, moved 0, changed 1)");
  EXPECT_EQ(quorbel->timing, (Quorbel::Timing{12.5, std::nullopt, std::nullopt}));
  EXPECT_EQ(quorbel->delta, changing);
}

TEST(Quiescence, DrainReturnsAfterTwoTurnsOfTheLoop) {
  foundation::MainLoop loop(std::make_shared<foundation::ManualTimeSource>());
  std::vector<std::string> ran;
  loop.post([&] {
    ran.push_back("queued");
    loop.post([&] { ran.push_back("queued by it"); });
  });
  Quiescence::drainMainQueue(loop);
  EXPECT_EQ(ran, (std::vector<std::string>{"queued", "queued by it"}));
}

TEST(OracleHostErrorText, TellsNoTreeFromUnsettledTrees) {
  struct Case {
    Size size;
    double deadline;
    std::int64_t deliveries;
    std::string text;
  };
  const std::string noTree =
      ": no semantic tree was ever delivered. A body with no geometry reports no viewport, and a tree with no viewport "
      "would have to "
      "invent the frame every other frame is measured against.";
  const std::vector<Case> cases = {
      {{390, 844}, 3, 0, "scenario 'Login' at 390 x 844 pt after 3.0 s and 12 pumped layout passes" + noTree},
      {{390.5, 844},
       0.5,
       2,
       "scenario 'Login' at 390.5 x 844 pt after 0.5 s and 12 pumped layout passes: 2 trees delivered but the layout "
       "was never "
       "confirmed settled, so the last one is not returned."},
  };
  for (const Case& c : cases) {
    const auto error = OracleHostError::settleTimedOut("Login", c.size, c.deadline, 12, c.deliveries);
    EXPECT_EQ(std::string(error.what()), c.text);
    EXPECT_EQ(error.errorCase(), OracleHostError::Case::settleTimedOut);
  }
}

class QuiescenceSettle : public testing::HostFixture {};

TEST_F(QuiescenceSettle, EndsQuietAfterTheFloorOrAtTheTimeout) {
  const auto steady = host("toggle-layout");
  const auto settled =
      Quiescence::settle(steady->settleTarget(), steady->sink(), *steady->clock(), steady->latestTree(), 2);
  ASSERT_TRUE(settled.result.isSettled());
  EXPECT_GE(settled.result.after, std::chrono::milliseconds(30));
  EXPECT_EQ(settled.passes, 6);

  const auto immediate =
      Quiescence::settle(steady->settleTarget(), steady->sink(), *steady->clock(), steady->latestTree(), 0);
  EXPECT_EQ(immediate.result, SettleResult::timedOut({}));
  EXPECT_EQ(immediate.passes, 0);

  const auto empty = host("no-geometry");
  const auto treeless = Quiescence::settle(empty->settleTarget(), empty->sink(), *empty->clock(), std::nullopt, 0.1);
  EXPECT_EQ(treeless.result, SettleResult::timedOut({}));
  EXPECT_EQ(treeless.passes, 20);
}

TEST_F(QuiescenceSettle, ATimedOutStepReportsTheLatestTree) {
  for (const bool includeTree : {false, true}) {
    Harness sleeping(std::shared_ptr<OracleHost>(host("sleeper")), {}, includeTree);
    const StepResult step = sleeping.perform(ProbeAction::custom("wait", [](ScenarioState&) {}), 0.5);
    EXPECT_FALSE(step.settle.isSettled());
    EXPECT_EQ(step.after, sleeping.host().latestTree());
    EXPECT_TRUE(step.delta.isEmpty());
    ASSERT_EQ(step.quorbel.findings.size(), 1u);
    EXPECT_EQ(step.quorbel.findings[0].rule, "settle-timeout");
    EXPECT_EQ(step.quorbel.tree, step.after);  // the host's judgement carries the latest tree either way
    EXPECT_EQ(step.status(), Quorbel::Status::fail);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
