// The JUnit XML document of a check report: one test case per check.

#include "cli/reports/check_report_reading.hpp"
#include "cli/reports/check_report_writers.hpp"
#include "cli/reports/xml_text.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view kSuiteStart = "  <testsuite name=\"quorbelui\" tests=\"";
constexpr std::string_view kSuiteEnd = "  </testsuite>";
constexpr std::string_view kSuitesStart = "<testsuites tests=\"";
constexpr std::string_view kSuitesEnd = "</testsuites>";
constexpr std::string_view kFailuresAttribute = "\" failures=\"";
constexpr std::string_view kErrorsAttribute = "\" errors=\"";
constexpr std::string_view kCaseStart = "    <testcase classname=\"quorbelui\" name=\"";
constexpr std::string_view kCaseEnd = "    </testcase>";
constexpr std::string_view kFailureStart = "      <failure type=\"quorbelui-fail\" message=\"";
constexpr std::string_view kErrorStart = "      <error type=\"quorbelui-unavailable\" message=\"";
constexpr std::string_view kProjectCaseName = "project";
constexpr std::string_view kFailedWithoutErrors = "QuorbelUI check failed";
constexpr std::string_view kSuggestionSeparator = " -> ";

std::string str(std::string_view text) { return std::string(text); }

std::string passedCase(const std::string& name) { return str(kCaseStart) + xmlEscaped(name) + "\"/>"; }

std::string errorCase(const std::string& name, const std::string& reason) {
  std::string escaped = xmlEscaped(reason);
  return str(kCaseStart) + xmlEscaped(name) + "\">\n" + str(kErrorStart) + escaped + "\">" + escaped + "</error>\n" +
         str(kCaseEnd);
}

std::string failedCase(const ProjectCheckReport::Entry& entry) {
  std::string message = str(kFailedWithoutErrors);
  std::string details;
  bool first = true;
  for (const Finding& finding : findingsOf(entry)) {
    if (finding.severity != Finding::Severity::error) continue;
    std::string line = "[" + finding.rule + "] " + finding.nodeID + ": " + finding.message;
    if (first) message = line;
    if (finding.suggestion) line += str(kSuggestionSeparator) + *finding.suggestion;
    if (!first) details += '\n';
    details += line;
    first = false;
  }
  return str(kCaseStart) + xmlEscaped(entry.name) + "\">\n" + str(kFailureStart) + xmlEscaped(message) + "\">" +
         xmlEscaped(details) + "</failure>\n" + str(kCaseEnd);
}

std::string counts(std::size_t tests, std::size_t failures, std::size_t errors) {
  return std::to_string(tests) + str(kFailuresAttribute) + std::to_string(failures) + str(kErrorsAttribute) +
         std::to_string(errors) + "\">";
}

}  // namespace

std::string formatJUnit(const ProjectCheckReport& report) {
  std::vector<std::string> cases;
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
      cases.push_back(passedCase(entry.name));
    }
  }
  if (report.checks.empty() && report.status == ProjectCheckReport::unavailableStatus) {
    ++errors;
    cases.push_back(errorCase(str(kProjectCaseName), report.error.value_or(str(declaredTargetReason))));
  }

  std::string tallies = counts(cases.size(), failures, errors);
  std::vector<std::string> lines{str(kDeclaration), str(kSuitesStart) + tallies, str(kSuiteStart) + tallies};
  for (auto& block : cases) lines.push_back(std::move(block));
  lines.push_back(str(kSuiteEnd));
  lines.push_back(str(kSuitesEnd));
  return joinedLines(lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
