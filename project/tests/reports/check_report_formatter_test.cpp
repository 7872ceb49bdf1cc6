#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

TEST(CheckReportFormatter, JsonFormatLeavesOutAbsentMembers) {
  ProjectCheckReport report({entry("a", "pass"), entry("b", "unavailable", "why")});
  EXPECT_EQ(render(report, CheckReportFormat::json),
            "{\"checks\":[{\"name\":\"a\",\"status\":\"pass\"},{\"error\":\"why\",\"name\":\"b\",\"status\":"
            "\"unavailable\"}],\"status\":\"unavailable\"}\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
