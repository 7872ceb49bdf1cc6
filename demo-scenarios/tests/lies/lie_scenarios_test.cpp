#include <algorithm>
#include <cmath>

#include "demo-scenarios/lies/lie_scenarios.hpp"
#include "demo-scenarios/tests/demo_fixture.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "platform/ui/hosting_view.hpp"

namespace quorbelui::demo::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using LieFixtures = DemoFixture;

TEST_F(LieFixtures, TheFixtureTable) {
  struct Row {
    std::string name;
    Size viewport;
    std::vector<std::string> probeIDs;
    std::string probeID;
    std::optional<std::string> expectedRule;
    std::string lie;
  };
  const std::vector<Row> expected = {
      {"lie-misreported-text",
       {260, 120},
       {"receipt-title", "receipt-total"},
       "receipt-total",
       "ax-disagreement",
       "the probe declares text the view never renders"},
      {"lie-misreported-role",
       {260, 120},
       {"checkout-title", "checkout-action"},
       "checkout-action",
       "ax-disagreement",
       "the probe declares a role the platform does not publish"},
      {"lie-invisible-control",
       {260, 140},
       {"confirm-title", "hidden-submit"},
       "hidden-submit",
       "ax-visibility-gap",
       "the probe reports a control the accessibility tree cannot see"},
      {"lie-misplaced-frame",
       {260, 140},
       {"settings-title", "settings-save"},
       "settings-save",
       "ax-disagreement",
       "the probe reports a frame displaced from the real control"},
      {"lie-opacity-zero",
       {260, 140},
       {"faded-title", "faded-submit"},
       "faded-submit",
       "ax-visibility-gap",
       "the probe reports a control laid out at opacity 0 as present"},
      {"lie-control-honest",
       {260, 120},
       {"honest-label"},
       "honest-label",
       std::nullopt,
       "nothing \xE2\x80\x94 this is the control that must produce no finding"},
  };
  const auto fixtures = LieScenarios::allIncludingControl();
  ASSERT_EQ(fixtures.size(), expected.size());
  EXPECT_EQ(LieScenarios::all().size(), std::size_t(LieScenarios::count));
  EXPECT_EQ(LieScenarios::honestControl().name(), "lie-control-honest");
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    const LieFixture& fixture = fixtures[i];
    const Row& row = expected[i];
    EXPECT_EQ(fixture.name(), row.name);
    EXPECT_EQ(fixture.viewport(), row.viewport) << row.name;
    EXPECT_EQ(fixture.entry.probeIDs, row.probeIDs) << row.name;
    EXPECT_EQ(fixture.probeID, row.probeID) << row.name;
    EXPECT_EQ(fixture.expectedRule, row.expectedRule) << row.name;
    EXPECT_EQ(fixture.lie, row.lie) << row.name;
    // Hosted, each shows its probes, and at its recommended viewport.
    const auto host = fixture.makeHost(loop);
    EXPECT_EQ(host->hostSize(), row.viewport) << row.name;
    EXPECT_EQ(probedIDs(host->currentTree()), row.probeIDs) << row.name;
    EXPECT_EQ(fixture.entry.scenarioEntry().expectations().expectations.size(),
              row.name == "lie-opacity-zero" ? 1u : 0u)
        << row.name;
  }
}

TEST_F(LieFixtures, LookupsByName) {
  auto fixtureName = [](const std::string& name) {
    const auto found = LieScenarios::fixture(name);
    return found ? std::optional<std::string>(found->name()) : std::nullopt;
  };
  EXPECT_EQ(fixtureName("lie-control-honest"), "lie-control-honest");
  EXPECT_EQ(fixtureName("lie-opacity-zero"), "lie-opacity-zero");
  EXPECT_EQ(fixtureName("demo-truncating-label"), std::nullopt);
  EXPECT_EQ(fixtureName("LIE-OPACITY-ZERO"), std::nullopt);

  // The catalogue is asked first: its entry carries the catalogue's probes.
  const auto demo = LieScenarios::anyEntry("demo-truncating-label");
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->probeIDs, (std::vector<std::string>{"storage-title", "storage-detail"}));
  const auto lie = LieScenarios::anyEntry("lie-opacity-zero");
  ASSERT_TRUE(lie);
  EXPECT_EQ(lie->name, "lie-opacity-zero");
  EXPECT_FALSE(LieScenarios::anyEntry("no-such-scenario"));
}

TEST_F(LieFixtures, AMisreportedRoleEscapesTheTapTargetRuleInProcess) {
  const auto fixture = LieScenarios::fixture("lie-misreported-role");
  ASSERT_TRUE(fixture);
  const SemanticNode tree = fixture->makeHost(loop)->currentTree();
  EXPECT_EQ(node(tree, "checkout-action").frame.size(), (Size{80, 6}));
  EXPECT_EQ(
      rulesOnNodes(judgeWithStandardRules(tree, 0, 0, fixture->name(), true)).count({"tap-target", "checkout-action"}),
      0u);
}

TEST_F(LieFixtures, VerifyingTheFadedControlThroughItsRegistryEntryReportsItsVisibility) {
  const probe::ScenarioEntry entry = LieScenarios::fixture("lie-opacity-zero")->entry.scenarioEntry();
  const auto host = entry.host(std::nullopt, 3, std::nullopt, loop);
  const auto requests = entry.expectations().visibilityRequests();
  EXPECT_EQ(requests, (std::set<std::string>{"faded-submit"}));
  host->visibilityRequests = requests;
  const SemanticNode tree = host->currentTree();
  LintRuleList rules = RuleEngine::standardRules();
  rules.push_back(std::make_shared<ExpectationSet>(entry.expectations()));
  const Quorbel quorbel = RuleEngine::run(rules, tree, LintContext::macOS(tree.frame, entry.name()), false);
  EXPECT_EQ(rulesOnNodes(quorbel).count({"expectation", "faded-submit"}), 1u)
      << ::testing::PrintToString(rulesOnNodes(quorbel));
}

TEST_F(LieFixtures, TheMisplacedSaveButtonIsDrawn40PointsRightOfItsProbe) {
  const auto host = LieScenarios::fixture("lie-misplaced-frame")->makeHost(loop);
  const Rect probed = node(host->currentTree(), "settings-save").frame;
  const platform::ui::RgbaRaster pixels = host->hostingView().draw();
  // The leftmost column with ink in the probe's band of rows.
  std::optional<int> firstInk;
  const auto background = std::vector<std::uint8_t>(pixels.samples.begin(), pixels.samples.begin() + 4);
  for (int x = 0; x < pixels.width && !firstInk; ++x) {
    for (int y = int(probed.y); y < int(probed.maxY()) && !firstInk; ++y) {
      const auto at = pixels.samples.begin() + 4 * (std::size_t(y) * pixels.width + x);
      if (!std::equal(background.begin(), background.end(), at)) firstInk = x;
    }
  }
  ASSERT_TRUE(firstInk);
  // Nothing is drawn where the probe says the button is; antialiasing may touch the pixel the ink starts in.
  EXPECT_GE(*firstInk, std::floor(probed.x + 40));
  EXPECT_LT(*firstInk, probed.x + 44);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::demo::testing
