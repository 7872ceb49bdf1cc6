#include <gtest/gtest.h>

#include "cli/reports/sarif_report.hpp"
#include "cli/reports/check_report_formatter.hpp"
#include "cli/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {

using namespace testing;
using foundation::Json;
using Entry = ProjectCheckReport::Entry;

Json sarif(const ProjectCheckReport& report) { return foundation::parseJson(render(report, CheckReportFormat::sarif)); }

TEST(SarifReport, RulesAreSortedAndKeepTheLevelOfTheirFirstFinding) {
  ProjectCheckReport report({judged("a", {warning("truncation", "t", "cut"), warning("tap-target", "x", "small")}),
                             judged("b", {error("tap-target", "y", "tiny"), error("low-contrast", "z", "faint")}),
                             entry("c", "unavailable"), entry("d", "unavailable", "gone")});
  Json log = sarif(report);
  const Json& rules = log["runs"][0]["tool"]["driver"]["rules"];
  std::vector<std::string> ids;
  for (const Json& rule : rules) ids.push_back(rule["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"low-contrast", "quorbelui-unavailable", "tap-target", "truncation"}));
  EXPECT_EQ(rules[2]["defaultConfiguration"]["level"], "warning");
  EXPECT_EQ(rules[2]["shortDescription"]["text"], "QuorbelUI rule 'tap-target'");
  EXPECT_EQ(rules[1]["shortDescription"]["text"], "QuorbelUI check could not produce a quorbel");
  const Json& results = log["runs"][0]["results"];
  ASSERT_EQ(results.size(), 6u);
  EXPECT_EQ(results[1]["level"], "warning");
  EXPECT_EQ(results[2]["level"], "error");
  EXPECT_EQ(results[4]["message"]["text"], "c: Declared target could not be verified.");
  EXPECT_EQ(results[5]["message"]["text"], "d: gone");
  EXPECT_EQ(results[5]["properties"], (Json{{"check", "d"}, {"status", "unavailable"}}));
}

TEST(SarifReport, SuggestionsAndEmptyNodeIds) {
  Json results = sarif(ProjectCheckReport({judged(
      "c", {error("r", "", "m", ""), error("r", "n", "m", "fix it"), error("r", "n", "m")})}))["runs"][0]["results"];
  EXPECT_EQ(results[0]["message"]["text"], "[c] : m");
  EXPECT_EQ(results[0]["properties"]["suggestion"], "");
  EXPECT_EQ(results[0]["locations"][0]["logicalLocations"][0]["fullyQualifiedName"], "c::");
  EXPECT_EQ(results[1]["message"]["text"], "[c] n: m (fix: fix it)");
  EXPECT_FALSE(results[2]["properties"].contains("suggestion"));
  EXPECT_EQ(results[2]["properties"]["scenario"], "demo");
}

TEST(SarifReport, OnlyAnEmptyUnavailableReportGetsAProjectResult) {
  ProjectCheckReport unavailable("unavailable", {}, std::nullopt);
  Json results = sarif(unavailable)["runs"][0]["results"];
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["message"]["text"], "Declared target could not be verified.");
  EXPECT_EQ(results[0]["properties"], (Json{{"status", "unavailable"}}));

  ProjectCheckReport withChecks("unavailable", {judged("ok", {})}, "broke");
  EXPECT_TRUE(sarif(withChecks)["runs"][0]["results"].empty());
  // An unavailable entry's quorbel is not read.
  Entry both = judged("x", {error("r", "n", "m")});
  both.status = "unavailable";
  EXPECT_EQ(sarif(ProjectCheckReport({both}))["runs"][0]["results"].size(), 1u);
}

TEST(SarifReport, CompactIsOneLineAndPrettyIsIndented) {
  ProjectCheckReport report({judged("a", {error("r", "n", "m")})});
  std::string compact = render(report, CheckReportFormat::sarif, false);
  std::string pretty = render(report, CheckReportFormat::sarif, true);
  EXPECT_EQ(compact.find('\n'), compact.size() - 1);
  EXPECT_TRUE(compact.starts_with("{\"$schema\":"));
  EXPECT_TRUE(pretty.starts_with("{\n  \"$schema\": "));
  EXPECT_EQ(foundation::parseJson(compact), foundation::parseJson(pretty));
}

}  // namespace
}  // namespace quorbelui::cli
