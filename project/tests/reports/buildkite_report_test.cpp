#include <gtest/gtest.h>

#include "project/reports/buildkite_report.hpp"
#include "project/reports/check_report_formatter.hpp"
#include "project/tests/reports/report_fixtures.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

TEST(BuildkiteReport, StyleAndTheMarkdownBodyUnchanged) {
  struct Case {
    std::string status;
    std::string style;
  };
  for (const Case& c :
       {Case{"pass", "success"}, Case{"fail", "error"}, Case{"unavailable", "warning"}, Case{"other", "warning"}}) {
    ProjectCheckReport report(c.status, {entry("a", c.status)}, std::nullopt);
    std::string text = CheckReportFormatter::formatBuildkite(report);
    std::string head = "<!-- buildkite-annotation-style: " + c.style + " -->\n### QuorbelUI Verification (`" +
                       foundation::toUpperCase(c.status) + "`)\n\n";
    ASSERT_TRUE(text.starts_with(head)) << text;
    EXPECT_EQ(text.substr(head.size()), render(report, CheckReportFormat::markdown));
    EXPECT_EQ(render(report, CheckReportFormat::buildkite), text);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
