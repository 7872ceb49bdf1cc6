// The overlap rules list at most 1000 findings, the first in their order, and
// close with one finding that counts the rest; crowds of overlapping nodes are
// judged by counting, never by visiting each pair.

#include <gtest/gtest.h>

#include <memory>

#include "kernel/lint/rule_engine.hpp"
#include "kernel/rules/content_overlap_rule.hpp"
#include "kernel/rules/sibling_overlap_rule.hpp"
#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;
using Severity = Finding::Severity;

LintContext phone() { return LintContext::macOS(Rect{0, 0, 390, 844}, "cap"); }

SemanticNode text(std::string id, Rect frame) { return node(std::move(id), Role::Kind::text, frame); }

// `count` pairs of siblings side by side, each pair overlapping by 5 x 10.
SemanticNode siblingPairs(int count) {
  std::vector<SemanticNode> children;
  for (int k = 0; k < count; ++k) {
    children.push_back(text("a" + std::to_string(k), Rect{20.0 * k, 0, 10, 10}));
    children.push_back(text("b" + std::to_string(k), Rect{20.0 * k + 5, 0, 10, 10}));
  }
  return screen(std::move(children));
}

// `count` siblings on one 10 x 10 frame; only those at the `reportable`
// positions (all when none are given) leave "sibling-overlap" unsuppressed.
SemanticNode crowd(int count, std::vector<int> reportable = {}) {
  std::vector<SemanticNode> children;
  for (int k = 0; k < count; ++k) {
    SemanticNode child = text("s" + std::to_string(k), Rect{0, 0, 10, 10});
    bool silent = !reportable.empty() && std::find(reportable.begin(), reportable.end(), k) == reportable.end();
    children.push_back(silent ? withAttribute(std::move(child), "quorbel.suppress", "sibling-overlap")
                              : std::move(child));
  }
  return screen(std::move(children));
}

// Rows of one text each, every text 5 pt taller than its row, spilling into the next.
SemanticNode spillingRows(int count) {
  std::vector<SemanticNode> rows;
  for (int k = 0; k < count; ++k)
    rows.push_back(node("row" + std::to_string(k), Role::Kind::listRow, Rect{0, 10.0 * k, 100, 10},
                        {text("t" + std::to_string(k), Rect{0, 10.0 * k, 100, 15})}));
  return screen(std::move(rows));
}

std::vector<int> between(int first, int last) {
  std::vector<int> positions;
  for (int k = first; k <= last; ++k) positions.push_back(k);
  return positions;
}

std::vector<int> plus(std::vector<int> positions, std::initializer_list<int> more) {
  positions.insert(positions.end(), more);
  return positions;
}

Finding closing(std::string_view rule, std::string message, Severity severity = Severity::error) {
  return Finding{std::string(rule), severity, "root", std::move(message), std::nullopt};
}

std::string leftOut(std::string count) {
  return count +
         " more findings of this rule were left out after the first 1000 — fix the listed ones or judge a "
         "smaller part of the tree to see them";
}

const std::string oneLeftOut =
    "1 more finding of this rule was left out after the first 1000 — fix the listed ones or judge a smaller part of "
    "the tree to see it";

struct CapCase {
  std::string what;
  std::shared_ptr<const LintRule> rule;
  SemanticNode tree;
  std::size_t listed;
  std::string lastListed;  // summary of the last listed finding
  std::optional<Finding> closing;
  LintContext context = phone();
};

TEST(FindingCap, ListsTheFirstThousandAndCountsTheRest) {
  auto siblings = std::make_shared<SiblingOverlapRule>();
  auto content = std::make_shared<ContentOverlapRule>();
  LintContext lenient = phone();
  lenient.severityOverrides["sibling-overlap"] = Severity::warning;
  // In a crowd each member overlaps every earlier one, so a member at
  // position k adds k findings: positions 54..69 add 990, and 16 or 17 more
  // make 1000 or 1001.
  std::vector<CapCase> cases = {
      {"just under", siblings, siblingPairs(999), 999, "b998 error: 'b998' overlaps sibling 'a998' by 5 x 10 pt", {}},
      {"at the cap", siblings, siblingPairs(1000), 1000, "b999 error: 'b999' overlaps sibling 'a999' by 5 x 10 pt", {}},
      {"just over", siblings, siblingPairs(1001), 1000, "b999 error: 'b999' overlaps sibling 'a999' by 5 x 10 pt",
       closing("sibling-overlap", oneLeftOut)},
      {"far over: 3000 siblings on one frame", siblings, crowd(3000), 1000,
       "s1000 error: 's1000' overlaps sibling 's0' by 10 x 10 pt", closing("sibling-overlap", leftOut("4497500"))},
      {"at the cap in a crowd counted, not swept",
       siblings,
       crowd(70, plus(between(54, 69), {16})),
       1000,
       "s69 error: 's69' overlaps sibling 's68' by 10 x 10 pt",
       {}},
      {"just over in a crowd counted, not swept", siblings, crowd(70, plus(between(54, 69), {17})), 1000,
       "s69 error: 's69' overlaps sibling 's67' by 10 x 10 pt", closing("sibling-overlap", oneLeftOut)},
      {"the closing finding takes the rule's overridden severity", siblings, siblingPairs(1002), 1000,
       "b999 warning: 'b999' overlaps sibling 'a999' by 5 x 10 pt",
       closing("sibling-overlap", leftOut("2"), Severity::warning), lenient},
      {"a suppressing root does not hide the count", siblings,
       withAttribute(siblingPairs(1002), "quorbel.suppress", "sibling-overlap"), 1000,
       "b999 error: 'b999' overlaps sibling 'a999' by 5 x 10 pt", closing("sibling-overlap", leftOut("2"))},
      {"content of rows: at the cap",
       content,
       spillingRows(1001),
       1000,
       "t1000 error: 't1000' overlaps 't999' by 100 x 5 pt — the two have different parents, so no single "
       "container's layout can resolve it",
       {}},
      {"content of rows: just over", content, spillingRows(1002), 1000,
       "t1000 error: 't1000' overlaps 't999' by 100 x 5 pt — the two have different parents, so no single "
       "container's layout can resolve it",
       closing("content-overlap", oneLeftOut)},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Finding> findings = c.rule->evaluate(c.tree, c.context);
    ASSERT_EQ(findings.size(), c.listed + (c.closing ? 1 : 0));
    EXPECT_EQ(summary(findings[c.listed - 1]), c.lastListed);
    if (c.closing) {
      EXPECT_EQ(findings.back(), *c.closing);
    }
  }
}

std::vector<Finding> findingsOf(const Quorbel& quorbel, std::string_view rule) {
  std::vector<Finding> found;
  for (const Finding& f : quorbel.findings)
    if (f.rule == rule) found.push_back(f);
  return found;
}

TEST(FindingCap, CrowdsOnOneSpotAreJudgedByCounting) {
  LintContext context = phone();
  // 3000 siblings on one 10 x 10 frame: 4,498,500 overlaps, none across parents.
  {
    Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), crowd(3000), context, false);
    std::vector<Finding> siblings = findingsOf(quorbel, SiblingOverlapRule::id);
    ASSERT_EQ(siblings.size(), 1001u);
    EXPECT_EQ(siblings.back(), closing("sibling-overlap", leftOut("4497500")));
    EXPECT_TRUE(findingsOf(quorbel, ContentOverlapRule::id).empty());
  }
  // 1000 groups of 1000 leaves, groups and leaves all on one spot. Siblings:
  // each group's 499,500 pairs and the groups' own 499,500. Content: every
  // pair of leaves from different groups, 1000 x 1000 x 999 x 1000 / 2.
  {
    std::vector<SemanticNode> groups;
    for (int g = 0; g < 1000; ++g) {
      groups.push_back(node("g" + std::to_string(g), Role::Kind::container, Rect{0, 0, 10, 10}));
      groups.back().children.assign(1000, text("", Rect{0, 0, 10, 10}));
    }
    SemanticNode tree = node("root", Role::Kind::container, Rect{0, 0, 390, 844}, std::move(groups));
    Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
    std::vector<Finding> siblings = findingsOf(quorbel, SiblingOverlapRule::id);
    ASSERT_EQ(siblings.size(), 1001u);
    EXPECT_EQ(siblings.back(), closing("sibling-overlap", leftOut("499998500")));
    std::vector<Finding> content = findingsOf(quorbel, ContentOverlapRule::id);
    ASSERT_EQ(content.size(), 1001u);
    EXPECT_EQ(content.back(), closing("content-overlap", leftOut("499499999000")));
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
