// A tree on which every standard rule finds something gives the recorded
// quorbel; its repaired counterpart passes clean.

#include <gtest/gtest.h>

#include "kernel/lint/quorbel_json.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/tests/rules/rule_test_support.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

Quorbel judgeFixture(const std::string& name) {
  SemanticNode tree =
      readSemanticNode(testing::readSourceFile("kernel/tests/fixtures/" + name)).withAssignedStructuralPaths("root");
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 1600}, "composite");
  Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
  // Time and timing vary from run to run.
  quorbel.timestamp = foundation::Timestamp{};
  quorbel.timing = {};
  return quorbel;
}

TEST(CompositeQuorbel, EveryRuleFindsItsProblemAsRecorded) {
  Quorbel quorbel = judgeFixture("composite_tree.json");
  testing::expectGolden("kernel/tests/fixtures/composite_quorbel.json",
                        writeQuorbel(quorbel, foundation::JsonStyle::pretty));

  std::set<std::string> rules;
  for (const Finding& finding : quorbel.findings) rules.insert(finding.rule);
  for (const auto& rule : RuleEngine::standardRules())
    EXPECT_TRUE(rules.contains(std::string(rule->id()))) << rule->id();
  EXPECT_EQ(quorbel.status, Quorbel::Status::fail);
}

TEST(CompositeQuorbel, RepairedTreePasses) {
  Quorbel quorbel = judgeFixture("composite_clean_tree.json");
  EXPECT_EQ(testing::summaries(quorbel.findings), std::vector<std::string>{});
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
