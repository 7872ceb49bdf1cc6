#include "workbench/core/reports/workbench_report_diff.hpp"

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

using cli::ProjectCheckReport;
using Entry = ProjectCheckReport::Entry;

Finding finding(std::string rule, std::string node, Finding::Severity severity = Finding::Severity::error) {
  return Finding{std::move(rule), severity, std::move(node), "message", std::nullopt};
}

// A judged entry with the findings over a tree of `nodes` nodes.
Entry judged(std::string name, std::string status, std::vector<Finding> findings, int nodes = 1) {
  std::vector<SemanticNode> children;
  for (int i = 1; i < nodes; ++i) children.push_back(quorbelui::testing::node("c" + std::to_string(i)));
  Quorbel quorbel("s", std::move(findings), std::chrono::system_clock::time_point{},
                  quorbelui::testing::node("root", std::move(children)));
  return Entry{std::move(name), std::move(status), std::move(quorbel), std::nullopt};
}

Entry notJudged(std::string name, std::optional<std::string> error) {
  return Entry{std::move(name), "unavailable", std::nullopt, std::move(error)};
}

ProjectCheckReport report(std::vector<Entry> entries) { return ProjectCheckReport(std::move(entries)); }

TEST(WorkbenchReportDiff, ChangeKindsAndTheirEvidence) {
  struct Row {
    const char* label;
    std::optional<Entry> baseline;
    std::optional<Entry> current;
    const char* kind;
    std::vector<std::string> added;
    std::vector<std::string> resolved;
  };
  const auto pixel = finding("pixel-mismatch", "n1");
  const Row rows[] = {
      {"same", judged("c", "pass", {}), judged("c", "pass", {}), "unchanged", {}, {}},
      {"pass to unavailable with an error", judged("c", "pass", {}), notJudged("c", "browser gone"), "regressed",
       {"unavailable @ c"}, {}},
      {"one of two failures gone", judged("c", "fail", {finding("a", "n1"), finding("b", "n2")}),
       judged("c", "fail", {finding("a", "n1")}), "resolved", {}, {"b @ n2"}},
      {"tree grew", judged("c", "pass", {}, 2), judged("c", "pass", {}, 3), "changed", {}, {}},
      {"passing check gains a pixel warning", judged("c", "pass", {}),
       judged("c", "pass", {finding("pixel-mismatch", "n1", Finding::Severity::warning)}), "changed",
       {"pixel-mismatch @ n1"}, {}},
      {"failing check gains a pixel finding", judged("c", "fail", {finding("a", "n1")}),
       judged("c", "fail", {finding("a", "n1"), pixel}), "regressed", {"pixel-mismatch @ n1"}, {}},
      {"fail to pass with a new warning", judged("c", "fail", {finding("a", "n1")}),
       judged("c", "pass", {finding("w", "n2", Finding::Severity::warning)}), "resolved", {"w @ n2"}, {"a @ n1"}},
      {"empty node ids key by the check", judged("c", "fail", {finding("a", "")}), judged("c", "fail", {finding("a", "")}),
       "unchanged", {}, {}},
      {"new failing check", std::nullopt, judged("c", "fail", {finding("a", "n1")}), "regressed", {"a @ n1"}, {}},
      {"new check without findings", std::nullopt, judged("c", "fail", {}), "changed", {}, {}},
      {"check disappeared", judged("c", "fail", {finding("a", "n1")}), std::nullopt, "changed", {}, {"a @ n1"}},
  };
  for (const Row& row : rows) {
    std::vector<Entry> b, c;
    if (row.baseline) b.push_back(*row.baseline);
    if (row.current) c.push_back(*row.current);
    WorkbenchReportDiff diff = WorkbenchReportDiff::compare(report(b), report(c));
    ASSERT_EQ(diff.comparisons.size(), 1u) << row.label;
    const auto& comparison = diff.comparisons[0];
    EXPECT_EQ(comparison.changeKind, row.kind) << row.label;
    EXPECT_EQ(comparison.addedFindings, row.added) << row.label;
    EXPECT_EQ(comparison.resolvedFindings, row.resolved) << row.label;
    EXPECT_EQ(diff.regressedChecks + diff.resolvedChecks + diff.unchangedChecks,
              std::string(row.kind) == "changed" ? 0 : 1)
        << row.label;
  }
}

TEST(WorkbenchReportDiff, PaintStatusesNodeCountsOrderAndJson) {
  ProjectCheckReport baseline = report({judged("c1", "fail", {finding("web-paint-unverified", "n"), finding("pixel-x", "n")}, 3),
                                        judged("c3", "pass", {})});
  ProjectCheckReport current = report({notJudged("c2", std::nullopt), judged("c1", "fail", {finding("pixel-x", "n")})});
  WorkbenchReportDiff diff = WorkbenchReportDiff::compare(baseline, current);
  ASSERT_EQ(diff.comparisons.size(), 3u);
  struct Expected {
    const char* name;
    const char* baselinePaint;
    const char* currentPaint;
    std::int64_t baselineNodes;
    std::int64_t currentNodes;
  };
  const Expected expected[] = {{"c2", "absent", "unavailable", 0, 0},
                               {"c1", "paint-unverified", "pixel-drift", 3, 1},
                               {"c3", "layout-and-paint-verified", "absent", 1, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(diff.comparisons[i].name, expected[i].name);
    EXPECT_EQ(diff.comparisons[i].baselinePaintStatus, expected[i].baselinePaint) << expected[i].name;
    EXPECT_EQ(diff.comparisons[i].currentPaintStatus, expected[i].currentPaint) << expected[i].name;
    EXPECT_EQ(diff.comparisons[i].baselineNodeCount, expected[i].baselineNodes) << expected[i].name;
    EXPECT_EQ(diff.comparisons[i].currentNodeCount, expected[i].currentNodes) << expected[i].name;
  }
  EXPECT_EQ(diff.baselineStatus, "fail");
  EXPECT_EQ(diff.currentStatus, "unavailable");

  foundation::JsonDocument document = foundation::parseJson(foundation::jsonText(diff));
  EXPECT_EQ(workbenchReportDiffFromJson(document.root()), diff);

  WorkbenchReportDiff self = WorkbenchReportDiff::compare(baseline, baseline);
  EXPECT_EQ(self.unchangedChecks, 2);
  WorkbenchReportDiff empty = WorkbenchReportDiff::compare(report({}), report({}));
  EXPECT_TRUE(empty.comparisons.empty());
  EXPECT_EQ(empty.baselineStatus, "unavailable");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
