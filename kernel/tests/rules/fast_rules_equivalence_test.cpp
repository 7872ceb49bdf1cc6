// The overlap, alignment and duplicate-id rules index, hash and sweep instead
// of comparing every pair; on random trees full of ties, near misses, repeated
// ids and overlaps they must give exactly the findings of the plain definitions
// (the overlap rules listing at most 1000 and counting the rest). Judging a
// view read straight from a tree's document gives the quorbel of the tree.

#include <gtest/gtest.h>

#include <random>

#include "kernel/lint/expectation.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/rules/content_overlap_rule.hpp"
#include "kernel/rules/duplicate_probe_id_rule.hpp"
#include "kernel/rules/misalignment_rule.hpp"
#include "kernel/rules/sibling_overlap_rule.hpp"
#include "kernel/tests/rules/reference_rules.hpp"
#include "kernel/tests/rules/rule_test_support.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

class RandomTrees {
 public:
  // Crowded trees put wide parents on a small field, so that the overlap
  // rules meet far more candidate pairs than members and count them instead.
  explicit RandomTrees(unsigned seed, bool crowded = false) : random_(seed), crowded_(crowded) {}

  SemanticNode tree() {
    SemanticNode root = make(0);
    return chance(0.8) ? root.withAssignedStructuralPaths("root") : root;
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Coordinates on a quarter-point grid with occasional odd offsets, so ties,
  // exact tolerances and near misses are common.
  double coordinate(int span) {
    double value = between(0, span * 4) / 4.0;
    if (chance(0.1)) value += std::uniform_real_distribution<double>(-0.6, 0.6)(random_);
    return value;
  }
  double extent() {
    if (chance(0.05)) return chance(0.5) ? 0 : -3;
    return 1 + coordinate(30);
  }

  Role role() {
    static const std::vector<Role> roles = {Role::Kind::container,   Role::Kind::text,   Role::Kind::button,
                                            Role::Kind::image,       Role::Kind::spacer, Role::custom("ZStack"),
                                            Role::custom("AXSheet"), Role::Kind::menu,   Role::Kind::listRow};
    return chance(0.6) ? Role(Role::Kind::text) : roles[static_cast<std::size_t>(between(0, 8))];
  }

  SemanticNode make(int depth) {
    SemanticNode n;
    n.role = role();
    int ids = between(0, 9);
    if (ids > 2) n.id = "n" + std::to_string(between(0, 40));
    int field = crowded_ ? 8 : 60;
    n.frame = Rect{coordinate(field), coordinate(field), extent(), extent()};
    if (chance(0.1)) n.isVisible = false;
    if (chance(0.1)) n.isVisible = true;
    if (chance(0.04)) n.zIndex = 1;
    if (chance(0.08)) n.attributes.emplace("scrollContainer", true);
    if (chance(0.05)) n.attributes.emplace("overlaySurface", true);
    if (chance(0.04)) n.attributes.emplace("quorbel.rendering", "system");
    if (chance(0.05)) n.attributes.emplace("quorbel.suppress", "*");
    if (depth > 0 && depth < 4 && chance(crowded_ ? 0.2 : 0.06)) {
      // A wide parent of leaves, past the sizes at which the rules switch to indexes.
      int count = crowded_ ? between(60, 140) : between(25, 70);
      for (int i = 0; i < count; ++i) n.children.push_back(make(4));
    } else if (depth < 4) {
      int count = between(0, depth == 0 ? 8 : 5);
      for (int i = 0; i < count; ++i) n.children.push_back(make(depth + 1));
    }
    return n;
  }

  std::mt19937 random_;
  bool crowded_;
};

TEST(FastRules, MatchThePlainDefinitionsOnRandomTrees) {
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 844}, "random");
  std::size_t siblingCount = 0, contentCount = 0, alignmentCount = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    SemanticNode tree = RandomTrees(seed).tree();
    std::vector<Finding> siblings = SiblingOverlapRule().evaluate(tree, context);
    ASSERT_EQ(siblings, listedAsCapped(referenceSiblingOverlap(tree, context), tree));
    std::vector<Finding> content = ContentOverlapRule().evaluate(tree, context);
    ASSERT_EQ(content, listedAsCapped(referenceContentOverlap(tree, context), tree));
    std::vector<Finding> alignment = MisalignmentRule().evaluate(tree, context);
    ASSERT_EQ(alignment, referenceMisalignment(tree, context));
    ASSERT_EQ(DuplicateProbeIDRule().evaluate(tree, context), referenceDuplicateProbeID(tree, context));
    siblingCount += siblings.size();
    contentCount += content.size();
    alignmentCount += alignment.size();
  }
  // The trees must actually exercise the rules.
  EXPECT_GT(siblingCount, 1000u);
  EXPECT_GT(contentCount, 1000u);
  EXPECT_GT(alignmentCount, 1000u);
}

TEST(FastRules, CountWhatTheyDoNotListOnCrowdedTrees) {
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 844}, "crowded");
  std::size_t capped = 0, siblingCount = 0, contentCount = 0;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    SemanticNode tree = RandomTrees(seed, true).tree();
    std::vector<Finding> siblings = referenceSiblingOverlap(tree, context);
    std::vector<Finding> content = referenceContentOverlap(tree, context);
    siblingCount += siblings.size();
    contentCount += content.size();
    capped += (siblings.size() > 1000) + (content.size() > 1000);
    ASSERT_EQ(SiblingOverlapRule().evaluate(tree, context), listedAsCapped(std::move(siblings), tree));
    ASSERT_EQ(ContentOverlapRule().evaluate(tree, context), listedAsCapped(std::move(content), tree));
  }
  // Both rules must meet trees under and over the cap.
  EXPECT_GT(capped, 10u);
  EXPECT_LT(capped, 48u);
  EXPECT_GT(siblingCount, 10000u);
  EXPECT_GT(contentCount, 10000u);
}

TEST(FastRules, JudgeAViewReadFromADocumentAsTheTreeItHolds) {
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 844}, "read");
  // The expectations judge the whole tree, which the view assembles for them.
  LintRuleList rules = RuleEngine::standardRules();
  rules.push_back(std::make_shared<ExpectationSet>(
      "read", std::vector<Expectation>{Expectation("n3").visible().contained("n5"), Expectation("n7").below("n1")}));
  std::size_t findings = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    std::string document = writeSemanticNode(RandomTrees(seed).tree());
    std::vector<Finding> expected = RuleEngine::run(rules, readSemanticNode(document), context, false).findings;
    ASSERT_EQ(RuleEngine::run(rules, FlatTree(readPreOrderNodes(document)), context).findings, expected);
    findings += expected.size();
  }
  EXPECT_GT(findings, 1000u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
