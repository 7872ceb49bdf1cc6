// A tree on which every standard rule finds something gives the recorded
// quorbel; its repaired counterpart passes clean.

#include <gtest/gtest.h>

#include "kernel/lint/quorbel_json.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "kernel/tests/rules/rule_test_support.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui {
namespace {

std::string fixture(const std::string& name) {
  return foundation::readFile(std::string(QUORBELUI_SOURCE_DIR) + "/kernel/tests/fixtures/" + name);
}

Quorbel judgeFixture(const std::string& name) {
  SemanticNode tree = readSemanticNode(fixture(name)).withAssignedStructuralPaths("root");
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 1600}, "composite");
  Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
  // Time and timing vary from run to run.
  quorbel.timestamp = foundation::Timestamp{};
  quorbel.timing = {};
  return quorbel;
}

TEST(CompositeQuorbel, EveryRuleFindsItsProblemAsRecorded) {
  Quorbel quorbel = judgeFixture("composite_tree.json");
  std::string actual = writeQuorbel(quorbel, foundation::JsonStyle::pretty);
  std::string expected = fixture("composite_quorbel.json");
  if (actual != expected)
    foundation::writeFileAtomically(std::string(QUORBELUI_BINARY_DIR) + "/composite_quorbel.actual.json", actual);
  EXPECT_EQ(actual, expected);

  std::set<std::string> rules;
  for (const Finding& finding : quorbel.findings) rules.insert(finding.rule);
  for (const auto& rule : RuleEngine::standardRules()) EXPECT_TRUE(rules.contains(std::string(rule->id()))) << rule->id();
  EXPECT_EQ(quorbel.status, Quorbel::Status::fail);
}

TEST(CompositeQuorbel, RepairedTreePasses) {
  Quorbel quorbel = judgeFixture("composite_clean_tree.json");
  EXPECT_EQ(testing::summaries(quorbel.findings), std::vector<std::string>{});
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass);
}

}  // namespace
}  // namespace quorbelui
