#include <gtest/gtest.h>

#include "kernel/lint/rule_engine.hpp"
#include "probe/harness/harness.hpp"
#include "probe/tests/host/host_fixture.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::expectGolden;
using Path = std::vector<std::string>;

const Expectation kSaveShown = Expectation("save-button").text("Save");
const Expectation kSyncShown = Expectation("sync-row").text("Sync every hour");

// "toggle-layout" as idle and advanced, moved by its toggle; a tap on a probe
// that does not exist keeps idle where it is.
ScenarioStateMachine toggleMachine(std::vector<Expectation> idle, std::vector<Expectation> advanced) {
  return ScenarioStateMachine("idle",
                              {MachineState("idle", std::move(idle)), MachineState("advanced", std::move(advanced))},
                              {Transition("idle", ProbeAction::toggle("advanced-toggle"), "advanced"),
                               Transition("advanced", ProbeAction::toggle("advanced-toggle"), "idle"),
                               Transition("idle", ProbeAction::tap("missing"), "idle")});
}

std::vector<std::string> labels(const WalkResult& result) {
  std::vector<std::string> result_labels;
  for (const WalkStep& step : result.steps) result_labels.push_back(step.label());
  return result_labels;
}

class HarnessWalkTest : public testing::HostFixture {
 protected:
  Harness harness(bool includeTree = false) {
    return Harness(std::shared_ptr<OracleHost>(host("toggle-layout")), RuleEngine::standardRules(), includeTree);
  }
};

TEST_F(HarnessWalkTest, WalksThereAndBackJudgingEveryArrival) {
  Harness walking = harness(true);
  const ScenarioStateMachine machine =
      toggleMachine({kSaveShown}, {kSyncShown, Expectation("retention-row").visible()});
  const WalkResult result = walking.walk(machine, {"idle", "advanced", "idle"}, 2);

  EXPECT_EQ(result.status(), Quorbel::Status::pass);
  EXPECT_FALSE(result.stoppedEarly);
  EXPECT_EQ(result.scenario, "toggle-layout");
  EXPECT_EQ(labels(result), (std::vector<std::string>{"(entry) idle", "idle --toggle(advanced-toggle)--> advanced",
                                                      "advanced --toggle(advanced-toggle)--> idle"}));
  EXPECT_EQ(result.lastVerifiedState(), "idle");
  EXPECT_TRUE(walking.host().visibilityRequests.contains("retention-row"));
  EXPECT_EQ(walking.host().stateChangeCount(), 2);

  const WalkStep& entry = result.steps[0];
  EXPECT_FALSE(entry.from || entry.action || entry.step);
  EXPECT_EQ(entry.quorbel.delta, TreeDelta{});
  EXPECT_EQ(entry.quorbel.timing, (Quorbel::Timing{0.0, std::nullopt, std::nullopt}));
  ASSERT_TRUE(entry.quorbel.tree);
  EXPECT_EQ(entry.quorbel.tree->id, "");

  const WalkStep& moved = result.steps[1];
  ASSERT_TRUE(moved.step);
  EXPECT_EQ(moved.quorbel.delta, moved.step->delta);
  EXPECT_EQ(moved.step->delta.added.size(), 2u);
  EXPECT_EQ(moved.quorbel.timing.settleMs, moved.step->quorbel.timing.settleMs);
  EXPECT_EQ(moved.quorbel.tree, moved.step->after);
  EXPECT_EQ(result.totalElapsedMs(), result.steps[1].step->elapsedMs + result.steps[2].step->elapsedMs);

  expectGolden("probe/tests/golden/toggle-layout.walk.txt", result.summary());
}

TEST_F(HarnessWalkTest, StopsAtTheFirstFailingArrival) {
  const Expectation wrongSync = Expectation("sync-row").text("Sync every minute");
  const struct {
    const char* what;
    std::vector<Expectation> idle;
    std::vector<Expectation> advanced;
    Path path;
    std::size_t steps;
    bool stoppedEarly;
    std::optional<std::string> lastVerified;
    const char* failingLine;
  } cases[] = {
      {"the entry state",
       {kSyncShown},
       {kSyncShown},
       {"idle", "advanced", "idle"},
       1,
       true,
       std::nullopt,
       "         expectation: "},
      {"the harness step itself",
       {kSaveShown},
       {kSyncShown},
       {"idle", "idle", "advanced"},
       2,
       true,
       "idle",
       "         probe-action: "},
      {"a middle arrival",
       {kSaveShown},
       {wrongSync},
       {"idle", "advanced", "idle"},
       2,
       true,
       "idle",
       "         expectation: "},
      {"the last arrival", {kSaveShown}, {wrongSync}, {"idle", "advanced"}, 2, false, "idle", "         expectation: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness walking = harness();
    const WalkResult result = walking.walk(toggleMachine(c.idle, c.advanced), c.path, 2);
    EXPECT_EQ(result.status(), Quorbel::Status::fail);
    ASSERT_EQ(result.steps.size(), c.steps);
    EXPECT_EQ(result.stoppedEarly, c.stoppedEarly);
    EXPECT_EQ(result.lastVerifiedState(), c.lastVerified);
    EXPECT_EQ(result.steps.back().status(), Quorbel::Status::fail);
    EXPECT_FALSE(result.steps.back().quorbel.tree);
    EXPECT_NE(result.summary().find("\n" + std::string(c.failingLine)), std::string::npos) << result.summary();
    const std::string stopped = "\n  (stopped early \xE2\x80\x94 " + std::to_string(c.steps) + " of " +
                                std::to_string(c.path.size()) + " states reached)";
    EXPECT_EQ(result.summary().ends_with(stopped), c.stoppedEarly) << result.summary();
  }
}

TEST_F(HarnessWalkTest, AFailingEntryPerformsNothing) {
  Harness walking = harness();
  const WalkResult result = walking.walk(toggleMachine({kSyncShown}, {kSyncShown}), {"idle", "advanced", "idle"}, 2);
  EXPECT_EQ(walking.host().stateChangeCount(), 0);
  EXPECT_EQ(result.totalElapsedMs(), 0);
  EXPECT_EQ(result.summary(),
            "toggle-layout: idle \xE2\x86\x92 advanced \xE2\x86\x92 idle\n"
            "  [FAIL] (entry) idle\n"
            "         expectation: " +
                result.steps[0].quorbel.findings.at(0).message +
                "\n"
                "  (stopped early \xE2\x80\x94 1 of 3 states reached)");
}

TEST_F(HarnessWalkTest, AnEmptyPathStillJudgesTheEntryState) {
  Harness walking = harness();
  const WalkResult result = walking.walk(toggleMachine({kSaveShown}, {kSyncShown}), {}, 2);
  EXPECT_EQ(result.status(), Quorbel::Status::pass);
  EXPECT_EQ(result.steps.size(), 1u);
  EXPECT_FALSE(result.stoppedEarly);
  EXPECT_EQ(result.summary(), "toggle-layout: \n  [PASS] (entry) idle");
}

TEST_F(HarnessWalkTest, AnUnresolvablePathChangesNothingOnTheHost) {
  Harness walking = harness();
  const ScenarioStateMachine machine = toggleMachine({kSaveShown}, {Expectation("sync-row").visible()});
  try {
    walking.walk(machine, {"advanced", "idle"}, 2);
    ADD_FAILURE() << "walked";
  } catch (const ScenarioStateMachine::PathError& error) {
    EXPECT_EQ(error, ScenarioStateMachine::PathError::doesNotStartAtInitial("advanced", "idle"));
  }
  EXPECT_TRUE(walking.host().visibilityRequests.empty());
  EXPECT_EQ(walking.host().stateChangeCount(), 0);
}

TEST_F(HarnessWalkTest, EachPathOfTheStaticWalkStartsOnAFreshScenario) {
  const auto scenario = std::make_shared<testing::ToggleLayout>();
  const ScenarioStateMachine machine = toggleMachine({kSaveShown}, {kSyncShown});
  EXPECT_TRUE(Harness::walk(scenario, machine, {}, std::nullopt, {}, 2, loop).empty());

  // On a shared host the second path's toggle would hide the rows again.
  const std::vector<WalkResult> results =
      Harness::walk(scenario, machine, {{"idle", "advanced"}, {"idle", "advanced"}}, Size{390, 844}, {}, 2, loop);
  ASSERT_EQ(results.size(), 2u);
  for (const WalkResult& result : results) {
    EXPECT_EQ(result.status(), Quorbel::Status::pass) << result.summary();
    EXPECT_FALSE(result.steps.back().quorbel.tree);
  }

  EXPECT_THROW(Harness::walk(scenario, machine, {{"idle"}, {"idle", "nowhere"}}, std::nullopt, {}, 2, loop),
               ScenarioStateMachine::PathError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
