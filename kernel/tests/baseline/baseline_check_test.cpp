#include "kernel/baseline/baseline_check.hpp"

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::node;
using testing::withFrame;

constexpr const char* kSuggestion =
    "review the change; if intended, re-record with `quorbelui baseline login --update --accept`";

Baseline recorded(const SemanticNode& tree, std::string schema = "1.2") { return Baseline("login", schema, tree); }

LintContext context() { return LintContext::macOS({}, "login"); }

TEST(BaselineCheckTest, BelowTheGridIsNoDrift) {
  SemanticNode base = node("r", {withFrame(node("title"), Rect{10.1, 0, 100, 20})});
  SemanticNode now = node("r", {withFrame(node("title"), Rect{10.2, 0, 100, 20})});
  BaselineComparison result = BaselineCheck::compare(now, recorded(base), context());
  EXPECT_TRUE(result.matches());
  EXPECT_TRUE(result.delta.isEmpty());
  EXPECT_EQ(result.scenario, "login");
}

TEST(BaselineCheckTest, GivesOneFindingPerEntryInDeltaOrder) {
  SemanticNode base =
      node("r", {withFrame(node("title"), Rect{10.24, 20, 320, 44}), node("gone"), node("list", {node("")})});
  base.children[0].zIndex = 1;
  base.children[0].isVisible = true;
  SemanticNode now =
      node("r", {withFrame(node("title"), Rect{10.26, 20, 320, 44}), node("list", {node("")}), node("fresh")});
  now.children[0].zIndex = 2.5;
  now.children[0].isVisible = false;
  now.children[1].children[0].text = "Hi";
  now.frame.width = 12;

  BaselineComparison result = BaselineCheck::compare(now, recorded(base), context());
  std::vector<Finding> expected = {
      {"baseline-drift", Finding::Severity::error, "fresh", "'$root/fresh' is new since the baseline", kSuggestion},
      {"baseline-drift", Finding::Severity::error, "$root/gone", "'$root/gone' was in the baseline and is now gone",
       kSuggestion},
      {"baseline-drift", Finding::Severity::error, "$root", "'$root' moved from (0, 0) 0x0 to (0, 0) 12x0",
       kSuggestion},
      {"baseline-drift", Finding::Severity::error, "title",
       "'$root/title' moved from (10, 20) 320x44 to (10.5, 20) 320x44", kSuggestion},
      {"baseline-drift", Finding::Severity::error, "title",
       "'$root/title' changed: isVisible true \u2192 false, zIndex 1 \u2192 2.5", kSuggestion},
      {"baseline-drift", Finding::Severity::error, "$root/list/#0", "'$root/list/#0' changed: text nothing \u2192 Hi",
       kSuggestion},
  };
  EXPECT_EQ(result.findings, expected);
  EXPECT_FALSE(result.matches());
}

TEST(BaselineCheckTest, IncompatibleSchemaGivesOneErrorOnTheRoot) {
  SemanticNode base = node("r", {node("a")});
  SemanticNode now = node("", {node("b")});
  LintContext warned = context();
  warned.severityOverrides.emplace("baseline-drift", Finding::Severity::warning);
  for (std::string version : {"2.0", "1.2.1"}) {
    SCOPED_TRACE(version);
    BaselineComparison result = BaselineCheck::compare(now, recorded(base, version), warned);
    EXPECT_TRUE(result.delta.isEmpty());
    std::vector<Finding> expected = {{"baseline-drift", Finding::Severity::error, "",
                                      "baseline for 'login' was recorded under schema " + version +
                                          ", which this kernel (1.2) cannot compare against",
                                      "re-record the baseline with `quorbelui baseline login --update --accept`"}};
    EXPECT_EQ(result.findings, expected);
  }
  for (std::string version : {"1.0", "1"})
    EXPECT_EQ(BaselineCheck::compare(now, recorded(base, version), context()).findings.size(),
              3u);  // id, removal, addition
}

TEST(BaselineCheckTest, OverridesAndSuppressionShapeTheFindings) {
  SemanticNode base = node("r", {node("quiet"), node("loud"), node("old")});
  SemanticNode now = node("r", {node("quiet"), node("loud"), node("new")});
  now.children[0].text = "x";
  now.children[0].attributes.emplace("quorbel.suppress", "zero-size,\u00a0baseline-drift ");
  now.children[1].text = "y";
  now.children[2].attributes.emplace("quorbel.suppress", true);
  LintContext warned = context();
  warned.severityOverrides.emplace("baseline-drift", Finding::Severity::warning);

  BaselineComparison result = BaselineCheck::compare(now, recorded(base), warned);
  // The addition of "new" and the change of "quiet" are suppressed on their nodes;
  // a removed node is not in the candidate and cannot suppress its removal.
  ASSERT_EQ(result.findings.size(), 2u);
  EXPECT_EQ(result.findings[0].nodeID, "$root/old");
  EXPECT_EQ(result.findings[1].nodeID, "loud");
  for (const Finding& finding : result.findings) EXPECT_EQ(finding.severity, Finding::Severity::warning);
  EXPECT_EQ(result.delta.added.size(), 1u);
  EXPECT_EQ(result.delta.changed.size(), 2u);
}

TEST(BaselineCheckTest, SuggestionsQuoteScenarioNamesForTheShell) {
  SemanticNode base = node("r", {node("a")});
  struct Case {
    std::string scenario;
    std::string word;
  };
  for (const Case& c : std::vector<Case>{{"Login_v2.final-1", "Login_v2.final-1"},
                                         {"log in", "'log in'"},
                                         {"it's $(rm -rf ~)", "'it'\\''s $(rm -rf ~)'"},
                                         {"", "''"}}) {
    SCOPED_TRACE(c.scenario);
    BaselineComparison drift = BaselineCheck::compare(node("r"), recorded(base), LintContext::macOS({}, c.scenario));
    ASSERT_EQ(drift.findings.size(), 1u);
    EXPECT_EQ(drift.findings[0].suggestion,
              "review the change; if intended, re-record with `quorbelui baseline " + c.word + " --update --accept`");
    BaselineComparison schema = BaselineCheck::compare(node("r"), Baseline(c.scenario, "7", base), context());
    EXPECT_EQ(schema.findings[0].message,
              "baseline for '" + c.scenario +
                  "' was recorded under schema 7, which this kernel (1.2) cannot compare against");
    EXPECT_EQ(schema.findings[0].suggestion,
              "re-record the baseline with `quorbelui baseline " + c.word + " --update --accept`");
  }
}

TEST(BaselineCheckTest, ChangeItemsSortByTheirWholeText) {
  NodeChange change{testing::path({"$root", "t"}),
                    {{"zIndex", AttributeValue(12.0), AttributeValue(12.5)},
                     {"isVisible", AttributeValue(true), AttributeValue(false)},
                     {"text", std::nullopt, AttributeValue("value")}}};
  EXPECT_EQ(BaselineCheck::changeDescription(change),
            "'$root/t' changed: isVisible true \u2192 false, text nothing \u2192 value, zIndex 12 \u2192 12.5");
  EXPECT_EQ(BaselineCheck::frameDescription(Rect{0, 20, 320, 44}), "(0, 20) 320x44");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
