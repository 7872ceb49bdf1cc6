#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/reports/sarif_report.hpp"
#include "testing/json_inspection.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;
using Entry = ProjectCheckReport::Entry;

InspectedJson sarif(const ProjectCheckReport& report) {
  return InspectedJson(render(report, CheckReportFormat::sarif));
}

TEST(SarifReport, RulesAreSortedAndKeepTheLevelOfTheirFirstFinding) {
  ProjectCheckReport report({judged("a", {warning("truncation", "t", "cut"), warning("tap-target", "x", "small")}),
                             judged("b", {error("tap-target", "y", "tiny"), error("low-contrast", "z", "faint")}),
                             entry("c", "unavailable"), entry("d", "unavailable", "gone")});
  InspectedJson log = sarif(report);
  const std::string rules = "/runs/0/tool/driver/rules";
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < log.count(rules); ++i) ids.push_back(log.text(rules + "/" + std::to_string(i) + "/id"));
  EXPECT_EQ(ids, (std::vector<std::string>{R"("low-contrast")", R"("quorbelui-unavailable")", R"("tap-target")",
                                           R"("truncation")"}));
  EXPECT_EQ(log.text(rules + "/2/defaultConfiguration/level"), R"("warning")");
  EXPECT_EQ(log.text(rules + "/2/shortDescription/text"), R"("QuorbelUI rule 'tap-target'")");
  EXPECT_EQ(log.text(rules + "/1/shortDescription/text"), R"("QuorbelUI check could not produce a quorbel")");
  ASSERT_EQ(log.count("/runs/0/results"), 6u);
  EXPECT_EQ(log.text("/runs/0/results/1/level"), R"("warning")");
  EXPECT_EQ(log.text("/runs/0/results/2/level"), R"("error")");
  EXPECT_EQ(log.text("/runs/0/results/4/message/text"), R"("c: Declared target could not be verified.")");
  EXPECT_EQ(log.text("/runs/0/results/5/message/text"), R"("d: gone")");
  EXPECT_EQ(log.text("/runs/0/results/5/properties"), R"({"check":"d","status":"unavailable"})");
}

TEST(SarifReport, SuggestionsAndEmptyNodeIds) {
  InspectedJson log = sarif(ProjectCheckReport(
      {judged("c", {error("r", "", "m", ""), error("r", "n", "m", "fix it"), error("r", "n", "m")})}));
  EXPECT_EQ(log.text("/runs/0/results/0/message/text"), R"("[c] : m")");
  EXPECT_EQ(log.text("/runs/0/results/0/properties/suggestion"), R"("")");
  EXPECT_EQ(log.text("/runs/0/results/0/locations/0/logicalLocations/0/fullyQualifiedName"), R"("c::")");
  EXPECT_EQ(log.text("/runs/0/results/1/message/text"), "\"[c] n: m (fix: fix it)\"");
  EXPECT_EQ(log.text("/runs/0/results/2/properties/suggestion"), "<none>");
  EXPECT_EQ(log.text("/runs/0/results/2/properties/scenario"), R"("demo")");
}

TEST(SarifReport, OnlyAnEmptyUnavailableReportGetsAProjectResult) {
  ProjectCheckReport unavailable("unavailable", {}, std::nullopt);
  InspectedJson log = sarif(unavailable);
  ASSERT_EQ(log.count("/runs/0/results"), 1u);
  EXPECT_EQ(log.text("/runs/0/results/0/message/text"), R"("Declared target could not be verified.")");
  EXPECT_EQ(log.text("/runs/0/results/0/properties"), R"({"status":"unavailable"})");

  ProjectCheckReport withChecks("unavailable", {judged("ok", {})}, "broke");
  EXPECT_EQ(sarif(withChecks).text("/runs/0/results"), "[]");
  // An unavailable entry's quorbel is not read.
  Entry both = judged("x", {error("r", "n", "m")});
  both.status = "unavailable";
  EXPECT_EQ(sarif(ProjectCheckReport({both})).count("/runs/0/results"), 1u);
}

TEST(SarifReport, CompactIsOneLineAndPrettyIsIndented) {
  ProjectCheckReport report({judged("a", {error("r", "n", "m")})});
  std::string compact = render(report, CheckReportFormat::sarif, false);
  std::string pretty = render(report, CheckReportFormat::sarif, true);
  EXPECT_EQ(compact.find('\n'), compact.size() - 1);
  EXPECT_TRUE(compact.starts_with("{\"$schema\":"));
  EXPECT_TRUE(pretty.starts_with("{\n  \"$schema\": "));
  EXPECT_EQ(InspectedJson(pretty).text(""), compact.substr(0, compact.size() - 1));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
