#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/reports/github_report.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

TEST(GitHubReport, EscapesTitlesAndDataByTheirOwnRules) {
  ProjectCheckReport report(
      {judged("a:b,c", {error("r:1", "n", "50% done: a,b\r\nnext %0A", "s"), warning("w", "n", "m", "")}),
       entry("u\n::x", "unavailable")});
  EXPECT_EQ(render(report, CheckReportFormat::github),
            "::error title=QuorbelUI [a%3Ab%2Cc] r%3A1::n: 50%25 done: a,b%0D%0Anext %250A — s\n"
            "::warning title=QuorbelUI [a%3Ab%2Cc] w::n: m\n"
            "::error title=QuorbelUI [u%0A%3A%3Ax] unavailable::Declared target could not be verified.\n"
            "::notice title=QuorbelUI Summary::status=UNAVAILABLE checks=2 passed=0 failed=1 unavailable=1\n");
}

TEST(GitHubReport, EmptyReports) {
  EXPECT_EQ(render(ProjectCheckReport("pass", {}, std::nullopt), CheckReportFormat::github),
            "::notice title=QuorbelUI Summary::status=PASS checks=0 passed=0 failed=0 unavailable=0\n");
  EXPECT_EQ(render(ProjectCheckReport("unavailable", {}, "no\nfile"), CheckReportFormat::github),
            "::error title=QuorbelUI unavailable::no%0Afile\n");
  // A status read from outside cannot start a command line of its own.
  EXPECT_EQ(render(ProjectCheckReport("x\n::error::y", {}, std::nullopt), CheckReportFormat::github),
            "::notice title=QuorbelUI Summary::status=X%0A::ERROR::Y checks=0 passed=0 failed=0 unavailable=0\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
