#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/reports/junit_report.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

TEST(JUnitReport, CountsFailuresAndErrorsAndListsOnlyErrorFindings) {
  ProjectCheckReport report({entry("a", "pass"),
                             judged("b", {warning("w", "n", "ignored"), error("contrast", "btn", "low", "darker")}),
                             entry("c", "unavailable"), entry("d", "fail"), entry("e", "skipped")});
  std::string xml = render(report, CheckReportFormat::junit);
  EXPECT_NE(xml.find("<testsuites tests=\"5\" failures=\"2\" errors=\"1\">\n"
                     "  <testsuite name=\"quorbelui\" tests=\"5\" failures=\"2\" errors=\"1\">\n"
                     "    <testcase classname=\"quorbelui\" name=\"a\"/>\n"
                     "    <testcase classname=\"quorbelui\" name=\"b\">\n"
                     "      <failure type=\"quorbelui-fail\" message=\"[contrast] btn: low\">"
                     "[contrast] btn: low -&gt; darker</failure>\n"
                     "    </testcase>\n"
                     "    <testcase classname=\"quorbelui\" name=\"c\">\n"
                     "      <error type=\"quorbelui-unavailable\" message=\"Declared target could not be verified.\">"
                     "Declared target could not be verified.</error>\n"
                     "    </testcase>\n"
                     "    <testcase classname=\"quorbelui\" name=\"d\">\n"
                     "      <failure type=\"quorbelui-fail\" message=\"QuorbelUI check failed\"></failure>\n"
                     "    </testcase>\n"
                     "    <testcase classname=\"quorbelui\" name=\"e\"/>\n"
                     "  </testsuite>\n</testsuites>\n"),
            std::string::npos)
      << xml;
}

TEST(JUnitReport, EscapesMarkupAndReplacesCharactersXmlForbids) {
  std::string name = std::string("a&<\"'>") + "\x01\x0b\x1f" + "\xEF\xBF\xBE" + "\xff" + "\t\n";
  std::string xml = render(ProjectCheckReport({entry(name, "pass")}), CheckReportFormat::junit);
  EXPECT_NE(
      xml.find("name=\"a&amp;&lt;&quot;&apos;&gt;\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\t\n\"/>"),
      std::string::npos)
      << xml;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
