// The JUnit XML document of a check report: one test case per check.

#include "project/reports/junit_report.hpp"

#include <vector>

#include "project/reports/check_report_reading.hpp"
#include "kernel/lint/message_template.hpp"
#include "platform/foundation/xml_writer.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

using foundation::XmlElement;

constexpr std::string_view kDeclarationLine = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view kSuiteName = "quorbelui";
constexpr std::string_view kFailureType = "quorbelui-fail";
constexpr std::string_view kErrorType = "quorbelui-unavailable";
constexpr std::string_view kProjectCaseName = "project";
constexpr std::string_view kFailedWithoutErrors = "QuorbelUI check failed";
constexpr std::string_view kJunitReportFindingLine = "[{rule}] {node}: {message}";
constexpr std::string_view kFindingWithSuggestionLine = "[{rule}] {node}: {message} -> {suggestion}";

XmlElement testCase(std::string_view name, XmlElement::Content content) {
  return {"testcase", {{"classname", kSuiteName}, {"name", name}}, std::move(content)};
}

XmlElement errorCase(std::string_view name, const std::string& reason) {
  return testCase(name, std::vector<XmlElement>{{"error", {{"type", kErrorType}, {"message", reason}}, reason}});
}

// The failure names the first error finding; its text lists them all, one a line.
XmlElement failedCase(const ProjectCheckReport::Entry& entry) {
  std::string message(kFailedWithoutErrors);
  std::string details;
  for (const Finding& finding : findingsOf(entry)) {
    if (finding.severity != Finding::Severity::error) continue;
    foundation::SharedText suggestion = finding.suggestion.value_or("");
    std::initializer_list<TemplateValue> values{
        {"rule", finding.rule}, {"node", finding.nodeID}, {"message", finding.message}, {"suggestion", suggestion}};
    if (details.empty())
      message = fillTemplate(kJunitReportFindingLine, values);
    else
      details += '\n';
    details += fillTemplate(finding.suggestion ? kFindingWithSuggestionLine : kJunitReportFindingLine, values);
  }
  return testCase(entry.name,
                  std::vector<XmlElement>{{"failure", {{"type", kFailureType}, {"message", message}}, details}});
}

}  // namespace

std::string formatJUnit(const ProjectCheckReport& report) {
  std::vector<XmlElement> cases;
  std::size_t failures = 0;
  std::size_t errors = 0;
  for (const auto& entry : report.checks) {
    if (isUnavailable(entry)) {
      ++errors;
      cases.push_back(errorCase(entry.name, reasonOf(entry, declaredTargetReason)));
    } else if (isFailed(entry)) {
      ++failures;
      cases.push_back(failedCase(entry));
    } else {
      cases.push_back(testCase(entry.name, {}));
    }
  }
  if (report.checks.empty() && report.status == ProjectCheckReport::unavailableStatus) {
    ++errors;
    cases.push_back(errorCase(kProjectCaseName, report.error.value_or(std::string(declaredTargetReason))));
  }

  std::string tests = std::to_string(cases.size());
  std::string failureCount = std::to_string(failures);
  std::string errorCount = std::to_string(errors);
  XmlElement suite{"testsuite",
                   {{"name", kSuiteName}, {"tests", tests}, {"failures", failureCount}, {"errors", errorCount}},
                   std::move(cases)};
  XmlElement suites{"testsuites",
                    {{"tests", tests}, {"failures", failureCount}, {"errors", errorCount}},
                    std::vector<XmlElement>{std::move(suite)}};
  return joinedLines({std::string(kDeclarationLine)}) +
         foundation::writeXml(suites, {foundation::XmlInvalidCharacters::replace});
}

}  // namespace quorbelui::cli::CheckReportFormatter
