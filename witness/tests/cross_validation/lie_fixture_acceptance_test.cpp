// The cross-validation fixtures, each shown by the real witness host and
// reconciled with its own probe tree: every lie is caught on its probe, and
// the honest control gives nothing.

#include <map>
#include <optional>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "demo-scenarios/lies/lie_scenarios.hpp"
#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/reconcile.hpp"
#include "platform/foundation/main_loop.hpp"
#include "witness/cross_validation/cross_validation.hpp"
#include "witness/tests/host/bus_scratch.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using RuleOnNode = std::pair<std::string, std::string>;

bool isReconcileRule(const std::string& rule) {
  return rule == Reconcile::visibilityGapRule || rule == Reconcile::disagreementRule ||
         rule == Reconcile::unavailableRule || rule == Reconcile::vacuousRule;
}

SemanticNode settledTree(const demo::LieFixture& fixture) {
  foundation::MainLoop loop{std::make_shared<foundation::ManualTimeSource>()};
  probe::OracleHost::SettledCapture settled = fixture.makeHost(loop)->settledTree();
  EXPECT_TRUE(settled.isSettled()) << fixture.name();
  return settled.isSettled() ? std::get<SemanticNode>(settled.value) : SemanticNode{};
}

TEST(WitnessCrossValidationEndToEnd, EachLieIsCaughtOnItsProbeAndTheControlIsClean) {
  testing::BusScratch bus;
  const WitnessHostProcess host{testing::witnessHostProgram(), 30.0, {}};
  std::map<std::string, std::vector<Finding>> byFixture;
  std::optional<Rect> placeholder;
  for (const demo::LieFixture& fixture : demo::LieScenarios::allIncludingControl()) {
    const SemanticNode tree = settledTree(fixture);
    for (const SemanticNode* node : tree.flattened())
      if (node->id == "settings-save") placeholder = node->frame;
    std::vector<Finding> findings =
        CrossValidation::findings(tree, fixture.name(), host, Reconcile::Tolerance::standard);
    std::set<RuleOnNode> caught;
    for (const Finding& finding : findings)
      if (isReconcileRule(finding.rule)) caught.insert({finding.rule, finding.nodeID});
    std::set<RuleOnNode> expected;
    if (fixture.expectedRule) expected.insert({*fixture.expectedRule, fixture.probeID});
    EXPECT_EQ(caught, expected) << fixture.name() << ": " << (findings.empty() ? "" : findings[0].message);
    byFixture[fixture.name()] = findings;
  }
  ASSERT_EQ(byFixture["lie-misreported-text"].size(), 1u);
  EXPECT_EQ(byFixture["lie-misreported-text"][0].message,
            "'receipt-total' reads \"$9.99\" in the probe tree but \"$49.99\" in the accessibility tree");
  ASSERT_EQ(byFixture["lie-misplaced-frame"].size(), 1u);
  ASSERT_TRUE(placeholder);
  Rect button = *placeholder;
  button.x += 40;
  EXPECT_EQ(byFixture["lie-misplaced-frame"][0].message, "'settings-save' x differs by 40 pt \u2014 probe reports " +
                                                             Reconcile::compactRectDescription(*placeholder) +
                                                             ", accessibility reports " +
                                                             Reconcile::compactRectDescription(button));
}

// Verified as the engine verifies it, the faded control's declared
// expectation has its visibility measured: measured hidden, it is no longer
// eligible for reconciliation, and the expectation fails instead.
TEST(WitnessCrossValidationEndToEnd, AFadedControlMeasuredHiddenFailsItsExpectationInsteadOfAGap) {
  testing::BusScratch bus;
  const demo::LieFixture fixture = *demo::LieScenarios::fixture("lie-opacity-zero");
  const probe::ScenarioEntry entry = fixture.entry.scenarioEntry();
  foundation::MainLoop loop{std::make_shared<foundation::ManualTimeSource>()};
  std::unique_ptr<probe::OracleHost> host = fixture.makeHost(loop);
  host->visibilityRequests = entry.expectations().visibilityRequests();
  probe::OracleHost::SettledCapture settled = host->settledTree();
  ASSERT_TRUE(settled.isSettled());
  const SemanticNode& tree = std::get<SemanticNode>(settled.value);

  const WitnessHostProcess witness{testing::witnessHostProgram(), 30.0, {}};
  EXPECT_EQ(CrossValidation::findings(tree, fixture.name(), witness, Reconcile::Tolerance::standard),
            std::vector<Finding>{});
  std::vector<Finding> judged = entry.expectations().evaluate(tree, LintContext{});
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].rule, "expectation");
  EXPECT_EQ(judged[0].nodeID, "faded-submit");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
