#include <memory>

#include "demo-scenarios/scenarios/toggle_layout_scenario.hpp"
#include "demo-scenarios/tests/demo_fixture.hpp"
#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "probe/clock/quorbel_clock.hpp"

namespace quorbelui::demo::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

class DemoJudgement : public DemoFixture {
 protected:
  Quorbel judged(const SemanticNode& tree, const std::string& name) {
    return judgeWithStandardRules(tree, 0, 0, name, true);
  }
  Quorbel judgedForTouch(const SemanticNode& tree, const std::string& name) {
    return RuleEngine::run(RuleEngine::standardRules(), tree, LintContext::touch(tree.frame, name), false);
  }
  SemanticNode expandedToggleTree() {
    probe::OracleHost host(std::make_shared<const ToggleLayoutScenario>(true),
                           ToggleLayoutScenario::recommendedViewport, 3, probe::SettlePolicy::skipAnimations,
                           std::make_shared<probe::QuorbelClock>(), std::nullopt, loop);
    return host.currentTree();
  }
};

TEST_F(DemoJudgement, EachScenarioDrawsExactlyItsOwnFindingsInTheMacOSContext) {
  const std::vector<std::pair<std::string, std::set<RuleOnNode>>> expected = {
      {"demo-truncating-label", {{"truncation", "storage-detail"}}},
      {"demo-overlapping-badges", {{"sibling-overlap", "badge-sale"}}},
      {"demo-offscreen-button", {{"offscreen", "apply-button"}}},
      {"demo-undersized-tap-target", {{"tap-target", "dismiss-button"}}},
      {"demo-toggle-layout", {}},
      {"demo-clean-settings", {}},
  };
  for (const auto& [name, findings] : expected) {
    const Quorbel quorbel = judged(treeOf(catalogued(name)), name);
    EXPECT_EQ(rulesOnNodes(quorbel), findings) << name;
    EXPECT_EQ(quorbel.status == Quorbel::Status::pass, findings.empty()) << name;
  }
  EXPECT_EQ(rulesOnNodes(judged(expandedToggleTree(), "demo-toggle-layout")), std::set<RuleOnNode>{});
}

TEST_F(DemoJudgement, TheTouchContextFlagsTheCleanButtonsAndStillTheDismissButton) {
  EXPECT_EQ(rulesOnNodes(judgedForTouch(treeOf(catalogued("demo-clean-settings")), "demo-clean-settings")),
            (std::set<RuleOnNode>{{"tap-target", "cancel-button"}, {"tap-target", "save-button"}}));
  EXPECT_TRUE(rulesOnNodes(judgedForTouch(treeOf(catalogued("demo-undersized-tap-target")), "x"))
                  .count({"tap-target", "dismiss-button"}));
}

TEST_F(DemoJudgement, AZStackRoleIsWhatKeepsTheCleanBadgeFromOverlapping) {
  SemanticNode tree = treeOf(catalogued("demo-clean-settings"));
  for (auto& child : tree.children) {
    if (child.id == "card-layer") child.role = Role::Kind::container;
  }
  // The pair is reported once, on the later sibling.
  EXPECT_EQ(rulesOnNodes(judged(tree, "demo-clean-settings")).count({"sibling-overlap", "card-pill"}), 1u);
}

TEST_F(DemoJudgement, TreesHoldTheCatalogueProbesInDepthFirstOrder) {
  for (const auto& entry : DemoScenarios::all()) EXPECT_EQ(probedIDs(treeOf(entry)), entry.probeIDs) << entry.name;
  EXPECT_EQ(probedIDs(expandedToggleTree()),
            (std::vector<std::string>{"advanced-toggle", "advanced-detail", "clear-cache-button"}));
}

TEST_F(DemoJudgement, CleanSettingsGeometryRelativeToParents) {
  const SemanticNode tree = treeOf(catalogued("demo-clean-settings"));
  ASSERT_EQ(tree.children.size(), 3u);
  const SemanticNode& layer = node(tree, "card-layer");
  const SemanticNode& row = node(tree, "button-row");
  const SemanticNode& title = node(tree, "settings-title");
  struct Case {
    std::string id;
    const SemanticNode* parent;
    Rect expected;
  };
  for (const auto& c : std::vector<Case>{{"card-surface", &layer, {0, 8, 220, 64}},
                                         {"card-pill", &layer, {180, 0, 60, 24}},
                                         {"cancel-button", &row, {0, 0, 96, 32}},
                                         {"save-button", &row, {108, 0, 96, 32}}}) {
    EXPECT_EQ(relative(node(tree, c.id).frame, c.parent->frame), c.expected) << c.id;
  }
  EXPECT_EQ(layer.frame.size(), (Size{240, 80}));
  EXPECT_EQ(row.frame.size(), (Size{204, 32}));
  EXPECT_EQ(layer.children.size(), 2u);
  EXPECT_EQ(row.children.size(), 2u);
  // One leading edge and gaps of 12 between the rows.
  EXPECT_EQ(layer.frame.x, title.frame.x);
  EXPECT_EQ(row.frame.x, title.frame.x);
  EXPECT_DOUBLE_EQ(layer.frame.y - title.frame.maxY(), 12);
  EXPECT_DOUBLE_EQ(row.frame.y - layer.frame.maxY(), 12);
}

TEST_F(DemoJudgement, DefectGeometry) {
  const SemanticNode badges = treeOf(catalogued("demo-overlapping-badges"));
  const Rect fresh = node(badges, "badge-new").frame;
  const Rect sale = node(badges, "badge-sale").frame;
  EXPECT_EQ(fresh.size(), (Size{60, 24}));
  EXPECT_EQ(sale.size(), (Size{60, 24}));
  EXPECT_DOUBLE_EQ(sale.x - fresh.x, 40);
  EXPECT_EQ(probedIDs(node(badges, "badge-row")), (std::vector<std::string>{"badge-new", "badge-sale"}));

  EXPECT_EQ(node(treeOf(catalogued("demo-offscreen-button")), "apply-button").frame, (Rect{420, 40, 88, 32}));
  EXPECT_EQ(node(treeOf(catalogued("demo-undersized-tap-target")), "dismiss-button").frame.size(), (Size{6, 6}));

  const SemanticNode truncating = treeOf(catalogued("demo-truncating-label"));
  EXPECT_LE(node(truncating, "storage-detail").frame.width, 120);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::demo::testing
