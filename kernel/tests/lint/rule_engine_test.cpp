#include "kernel/lint/rule_engine.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "kernel/rules/tap_target_rule.hpp"
#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

constexpr std::string_view kVacuousMessage =
    "no probed nodes reached the kernel, so no rule could observe anything — this quorbel is vacuous, not clean";
constexpr std::string_view kVacuousSuggestion =
    "attach .quorbelProbe(_:role:text:) to the elements this scenario is meant to verify, or apply @Verifiable to "
    "the view";

LintContext context() { return LintContext::macOS(Rect{0, 0, 390, 844}, "engine"); }

SemanticNode anonymous(std::vector<SemanticNode> children = {}) {
  return node("", Role::Kind::container, Rect{0, 0, 100, 100}, std::move(children));
}

TEST(RuleEngine, VacuousFindingWhenNoProbedNodeIsBelowTheRoot) {
  SemanticNode rootOnly = node("screen", Role::Kind::container, Rect{0, 0, 100, 100}, {anonymous()});
  Quorbel quorbel = RuleEngine::run({}, rootOnly, context(), false);
  ASSERT_EQ(quorbel.findings.size(), 1u);
  EXPECT_EQ(quorbel.findings[0], (Finding{"vacuous-quorbel", Finding::Severity::error, "screen",
                                          std::string(kVacuousMessage), std::string(kVacuousSuggestion)}));
  EXPECT_EQ(quorbel.status, Quorbel::Status::fail);

  SemanticNode grandchild = anonymous({anonymous({node("probe", Role::Kind::text, Rect{0, 0, 10, 10})})});
  EXPECT_TRUE(RuleEngine::run({}, grandchild, context(), false).findings.empty());

  LintContext relaxed = context();
  relaxed.requiresProbedNodes = false;
  EXPECT_TRUE(RuleEngine::run({}, rootOnly, relaxed, false).findings.empty());
}

TEST(RuleEngine, VacuousFindingIgnoresDisablingOverridesAndSuppression) {
  SemanticNode root =
      withAttribute(anonymous(), std::string(LintContext::suppressionKey), "*").withAssignedStructuralPaths("root");
  LintContext c = context();
  c.disabledRules.insert("vacuous-quorbel");
  c.severityOverrides["vacuous-quorbel"] = Finding::Severity::warning;
  Quorbel quorbel = RuleEngine::run({}, root, c, false);
  ASSERT_EQ(quorbel.findings.size(), 1u);
  EXPECT_EQ(quorbel.findings[0].nodeID, "root");
  EXPECT_EQ(quorbel.findings[0].severity, Finding::Severity::error);
}

TEST(RuleEngine, ACutReadFailsWithOneErrorOnTheRootNamingTheCut) {
  struct Case {
    AttributeValue mark;
    const char* message;  // empty: no finding
  };
  const Case cases[] = {
      {"4096 nodes",
       "the read of this tree stopped at its limit of 4096 nodes, so what lies beyond the cut was never read or "
       "judged"},
      {"64 levels",
       "the read of this tree stopped at its limit of 64 levels, so what lies beyond the cut was never read or "
       "judged"},
      {true, "the read of this tree stopped at one of its limits, so what lies beyond the cut was never read or judged"},
      {false, ""},
  };
  for (const Case& c : cases) {
    // A clean tree judged without requiring probes, as witnessed trees are.
    SemanticNode root = withAttribute(anonymous({node("", Role::Kind::text, Rect{0, 0, 50, 20})}),
                                      "quorbel.truncated", c.mark)
                            .withAssignedStructuralPaths("root");
    LintContext relaxed = context();
    relaxed.requiresProbedNodes = false;
    relaxed.disabledRules.insert("incomplete-read");
    Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), root, relaxed, false);
    if (std::string_view(c.message).empty()) {
      EXPECT_TRUE(quorbel.findings.empty()) << c.mark.description();
      continue;
    }
    ASSERT_EQ(quorbel.findings.size(), 1u) << c.mark.description();
    EXPECT_EQ(quorbel.findings[0].rule, "incomplete-read");
    EXPECT_EQ(quorbel.findings[0].severity, Finding::Severity::error);
    EXPECT_EQ(quorbel.findings[0].nodeID, "root");
    EXPECT_EQ(quorbel.findings[0].message, c.message);
    EXPECT_EQ(quorbel.status, Quorbel::Status::fail);
  }
}

TEST(RuleEngine, OverriddenFindingsOfADisabledOrWarnedRuleDecideTheStatus) {
  SemanticNode tree = screen({node("tiny", Role::Kind::button, Rect{0, 0, 8, 8})});
  LintRuleList rules{std::make_shared<TapTargetRule>()};
  EXPECT_EQ(RuleEngine::run(rules, tree, context(), false).status, Quorbel::Status::fail);

  LintContext warned = context();
  warned.severityOverrides["tap-target"] = Finding::Severity::warning;
  Quorbel quorbel = RuleEngine::run(rules, tree, warned, false);
  EXPECT_EQ(summaries(quorbel.findings),
            std::vector<std::string>{"tiny warning: 'tiny' is 8 x 8 pt, below the 12 x 12 pt minimum hit size"});
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass);
}

TEST(RuleEngine, FindingsFollowTheVacuousCheckThenTheRuleList) {
  SemanticNode tree =
      node("", Role::Kind::container, Rect{0, 0, 390, 844}, {node("", Role::Kind::button, Rect{0, 0, 0, 8})})
          .withAssignedStructuralPaths("root");
  const LintRuleList& standard = RuleEngine::standardRules();
  LintRuleList reversed(standard.rbegin(), standard.rend());
  Quorbel quorbel = RuleEngine::run(reversed, tree, context(), false);
  std::vector<std::string> rules;
  for (const Finding& f : quorbel.findings) rules.push_back(f.rule);
  EXPECT_EQ(rules, (std::vector<std::string>{"vacuous-quorbel", "empty-container", "zero-size"}));
}

TEST(RuleEngine, QuorbelCarriesScenarioTreeAndTiming) {
  LintContext c = context();
  c.requiresProbedNodes = false;
  SemanticNode tree = anonymous({anonymous()});  // paths deliberately left unassigned
  Quorbel without = RuleEngine::run({}, tree, c, false);
  EXPECT_EQ(without.scenario, "engine");
  EXPECT_EQ(without.status, Quorbel::Status::pass);
  EXPECT_FALSE(without.tree.has_value());
  ASSERT_TRUE(without.timing.evaluateMs.has_value());
  EXPECT_GE(*without.timing.evaluateMs, 0.0);
  EXPECT_LT(*without.timing.evaluateMs, 1000.0);
  EXPECT_FALSE(without.timing.settleMs.has_value());
  EXPECT_FALSE(without.timing.crossValidateMs.has_value());
  EXPECT_FALSE(without.delta.has_value());

  Quorbel with = RuleEngine::run({}, tree, c, true);
  ASSERT_TRUE(with.tree.has_value());
  EXPECT_EQ(*with.tree, tree);
  EXPECT_EQ(with.schemaVersion, "1.2");
}

TEST(RuleEngine, StandardRulesHaveTheFixedOrderAndAreBuiltOnce) {
  std::vector<std::string> ids;
  for (const auto& rule : RuleEngine::standardRules()) ids.emplace_back(rule->id());
  EXPECT_EQ(ids, (std::vector<std::string>{"duplicate-probe-id", "zero-size", "sibling-overlap", "content-overlap",
                                           "offscreen", "truncation", "excessive-wrap", "tap-target", "empty-container",
                                           "misalignment", "inconsistent-spacing", "clipped-content", "low-contrast",
                                           "reduced-motion", "keyboard-focus-order"}));

  std::vector<const LintRuleList*> seen(8);
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
      threads.emplace_back([&seen, i] { seen[i] = &RuleEngine::standardRules(); });
  }
  for (const LintRuleList* list : seen) EXPECT_EQ(list, &RuleEngine::standardRules());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
