#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

TEST(CheckReportFormat, ParsesOnlyExactRawValues) {
  EXPECT_EQ(checkReportFormatFromText("agent-brief"), CheckReportFormat::agentBrief);
  EXPECT_EQ(checkReportFormatFromText("xcode-cloud"), CheckReportFormat::xcodeCloud);
  for (const char* text : {"agentBrief", "Markdown", "xcode_cloud", "JSON", " json", ""})
    EXPECT_EQ(checkReportFormatFromText(text), std::nullopt) << text;
  std::string names;
  for (CheckReportFormat format : allCheckReportFormats) {
    names += std::string(rawValue(format)) + " ";
    EXPECT_EQ(checkReportFormatFromText(rawValue(format)), format);
  }
  EXPECT_EQ(names, "json sarif junit github markdown agent-brief gitlab buildkite xcode-cloud ");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
