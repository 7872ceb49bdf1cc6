#include "probe/harness/harness.hpp"

#include <gtest/gtest.h>

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "probe/scenario/probe_action_error.hpp"
#include "probe/tests/host/host_fixture.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::expectGolden;

class HarnessTest : public testing::HostFixture {
 protected:
  Harness harness(const std::string& name, bool includeTree = false) {
    return Harness(std::shared_ptr<OracleHost>(host(name)), RuleEngine::standardRules(), includeTree);
  }
};

TEST_F(HarnessTest, ToggleAddsTheTwoRowsAndPasses) {
  Harness toggling = harness("toggle-layout");
  const StepResult step = toggling.perform(ProbeAction::toggle("advanced-toggle"), 2);
  EXPECT_EQ(step.status(), Quorbel::Status::pass);
  EXPECT_TRUE(step.quorbel.findings.empty());
  EXPECT_TRUE(step.settle.isSettled());
  ASSERT_EQ(step.delta.added.size(), 2u);
  EXPECT_EQ(step.delta.added[0].node.id, "sync-row");
  EXPECT_EQ(step.delta.added[1].node.id, "retention-row");
  EXPECT_EQ(step.quorbel.delta, step.delta);
  ASSERT_TRUE(step.after.has_value());
  expectGolden("probe/tests/golden/toggle-layout.after.json",
               writeSemanticNode(*step.after, foundation::JsonStyle::pretty));
}

TEST_F(HarnessTest, AnUnknownProbeFailsTheActionAndChangesNothing) {
  for (const bool includeTree : {false, true}) {
    Harness tapping = harness("toggle-layout", includeTree);
    const StepResult step = tapping.perform(ProbeAction::tap("missing"), 2);
    EXPECT_EQ(step.status(), Quorbel::Status::fail);
    ASSERT_EQ(step.quorbel.findings.size(), 1u);
    const Finding& finding = step.quorbel.findings[0];
    EXPECT_EQ(finding.rule, "probe-action");
    EXPECT_EQ(finding.nodeID, "missing");
    EXPECT_EQ(finding.message, ProbeActionError::unknownProbe("missing").description());
    EXPECT_EQ(finding.suggestion, "Register a compatible binding with .quorbelProbe(..., action:) for this probe id.");
    EXPECT_EQ(step.after, step.before);
    EXPECT_TRUE(step.delta.isEmpty());
    EXPECT_EQ(step.quorbel.delta, TreeDelta{});
    EXPECT_EQ(step.quorbel.tree.has_value(), includeTree);
    EXPECT_EQ(tapping.host().stateChangeCount(), 0);
  }
}

TEST_F(HarnessTest, ASleeperTimesOutWithTheNoDeltaMessage) {
  const auto sleeping = host("sleeper");
  const auto capture = sleeping->settledTree(1.0);
  ASSERT_FALSE(capture.isSettled());
  const Quorbel& quorbel = std::get<Quorbel>(capture.value);
  ASSERT_EQ(quorbel.findings.size(), 1u);
  const Finding& finding = quorbel.findings[0];
  const std::string message =
      "settle timed out with no tree delta \xE2\x80\x94 a pending virtual-clock waiter or off-main work kept the UI "
      "from going quiet";
  EXPECT_EQ(message.size(), 116u);
  EXPECT_EQ(finding.message, message);
  EXPECT_EQ(finding.rule, "settle-timeout");
  EXPECT_EQ(finding.nodeID, sleeping->latestTree()->id);
  EXPECT_EQ(finding.suggestion,
            "Advance QuorbelClock past pending sleeps, or raise the settle timeout if the scenario intentionally "
            "animates longer.");
  EXPECT_EQ(quorbel.status, Quorbel::Status::fail);

  // Once the clock passes the sleep, the label wakes and the scenario settles.
  sleeping->clock()->advance(std::chrono::seconds(1));
  const auto woken = sleeping->settledTree(1.0);
  ASSERT_TRUE(woken.isSettled());
  EXPECT_EQ(std::get<SemanticNode>(woken.value).node("sleeper-label")->text, "Awake");
}

TEST_F(HarnessTest, ALateTimerChangeIsReportedOnceByTheNextStep) {
  Harness ticking = harness("ticker");
  ASSERT_TRUE(ticking.host().settle(2).isSettled());
  loop.runFor(std::chrono::milliseconds(300));
  const auto nothing = ProbeAction::custom("noop", [](ScenarioState&) {});
  const StepResult first = ticking.perform(nothing, 2);
  ASSERT_FALSE(first.quorbel.findings.empty());
  const Finding& late = first.quorbel.findings.back();
  EXPECT_EQ(late.rule, "settle-late-mutation");
  EXPECT_EQ(late.severity, Finding::Severity::warning);
  EXPECT_EQ(late.nodeID, "ticker-label");
  EXPECT_EQ(late.message,
            "the tree changed after the previous quorbel was taken, with no QuorbelUI action in between (added 0, "
            "removed 0, moved 1, "
            "changed 1): the previous quorbel may have been taken before an uninstrumented delay (Task.sleep, "
            "asyncAfter, Timer) finished");
  EXPECT_EQ(late.suggestion,
            "Route delays through QuorbelClock so settle can see them; static settle cannot observe a raw delay longer "
            "than its quiet floor.");
  EXPECT_EQ(first.status(), Quorbel::Status::pass);
  const StepResult second = ticking.perform(nothing, 2);
  for (const Finding& finding : second.quorbel.findings) EXPECT_NE(finding.rule, "settle-late-mutation");
}

TEST_F(HarnessTest, AnyOtherActionErrorFailsTheStepWithItsText) {
  Harness failing = harness("toggle-layout");
  failing.host().currentTree();
  const StepResult step =
      failing.perform(ProbeAction::custom("reset", [](ScenarioState&) { throw std::runtime_error("boom"); }), 2);
  ASSERT_EQ(step.quorbel.findings.size(), 1u);
  EXPECT_EQ(step.quorbel.findings[0],
            (Finding{"probe-action", Finding::Severity::error, "reset", "action failed: boom", std::nullopt}));
  EXPECT_EQ(step.quorbel.timing, (Quorbel::Timing{0.0, std::nullopt, std::nullopt}));
  EXPECT_EQ(step.after, step.before);
  EXPECT_TRUE(step.settle.isSettled());
  EXPECT_EQ(failing.host().stateChangeCount(), 1);  // counted before the action threw
}

// The convenience form hosts the scenario itself; a step's quorbel is the rules' judgement in the after tree's own
// viewport.
TEST_F(HarnessTest, JudgesInTheAfterTreesOwnViewport) {
  Harness hosting(std::make_shared<testing::ToggleLayout>(), Size{300, 200}, 2, SettlePolicy::skipAnimations,
                  std::make_shared<QuorbelClock>(), RuleEngine::standardRules(), true, loop);
  const StepResult step = hosting.perform(ProbeAction::toggle("advanced-toggle"), 2);
  ASSERT_TRUE(step.after.has_value());
  const Quorbel expected = RuleEngine::run(RuleEngine::standardRules(), *step.after,
                                           LintContext::macOS(step.after->frame, "toggle-layout"), true);
  EXPECT_EQ(step.quorbel.findings, expected.findings);
  EXPECT_EQ(step.quorbel.tree, step.after);
  EXPECT_EQ(hosting.host().variant(), Variant::baseline());
}

TEST_F(HarnessTest, HostFailuresBecomeFailingSteps) {
  Harness empty = harness("no-geometry");
  const StepResult step = empty.perform(ProbeAction::tap("anything"), 2);
  ASSERT_EQ(step.quorbel.findings.size(), 1u);
  EXPECT_EQ(step.quorbel.findings[0].rule, "oracle-host");
  EXPECT_EQ(step.quorbel.findings[0].message.rfind(
                "failed to capture before-tree: scenario 'no-geometry' at 390 x 844 pt", 0),
            0u);
  EXPECT_EQ(step.quorbel.findings[0].suggestion, "Raise OracleHost.deadline or fix the scenario body.");
  EXPECT_EQ(step.before, SemanticNode{});
  EXPECT_FALSE(step.after.has_value());
  EXPECT_FALSE(step.settle.isSettled());
  EXPECT_EQ(step.quorbel.timing.settleMs, step.elapsedMs);
}

// Which steps a run performs and whether it stopped early, by the failing action.
TEST_F(HarnessTest, RunsStopAtTheFirstFailingStep) {
  const auto toggle = ProbeAction::toggle("advanced-toggle");
  const auto missing = ProbeAction::tap("missing");
  struct Case {
    std::vector<ProbeAction> actions;
    std::size_t steps;
    bool stoppedEarly;
    Quorbel::Status status;
  };
  const std::vector<Case> cases = {
      {{}, 0, false, Quorbel::Status::pass},
      {{toggle, missing, toggle}, 2, true, Quorbel::Status::fail},
      {{toggle, toggle, missing}, 3, false, Quorbel::Status::fail},
      {{toggle, toggle, toggle}, 3, false, Quorbel::Status::pass},
  };
  for (const Case& c : cases) {
    Harness running = harness("toggle-layout");
    const FlowResult flow = running.run(c.actions, 2);
    EXPECT_EQ(flow.steps.size(), c.steps);
    EXPECT_EQ(flow.stoppedEarly, c.stoppedEarly);
    EXPECT_EQ(flow.status(), c.status);
    double total = 0;
    for (const StepResult& step : flow.steps) total += step.elapsedMs;
    EXPECT_EQ(flow.totalElapsedMs(), total);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
