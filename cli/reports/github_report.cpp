// GitHub Actions workflow commands: one annotation per finding and per
// unavailable check, then a summary notice.

#include "cli/reports/check_report_reading.hpp"
#include "cli/reports/check_report_writers.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kTitlePrefix = "QuorbelUI [";
constexpr std::string_view kUnavailableTitleEnd = "] unavailable";
constexpr std::string_view kUnavailableCheck = "::error title=";
constexpr std::string_view kReportUnavailable = "::error title=QuorbelUI unavailable::";
constexpr std::string_view kSummaryStart = "::notice title=QuorbelUI Summary::status=";
constexpr std::string_view kSummaryChecks = "checks=";
constexpr std::string_view kSummaryPassed = " passed=";
constexpr std::string_view kSummaryFailed = " failed=";
constexpr std::string_view kSummaryUnavailable = " unavailable=";
constexpr std::string_view kSuggestionSeparator = " — ";

std::string str(std::string_view text) { return std::string(text); }

// The workflow-command escapes: data escapes "%", CR and LF; property values
// also ":" and ",".
std::string escaped(std::string_view text, bool property) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '%': out += "%25"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      case ':': out += property ? "%3A" : ":"; break;
      case ',': out += property ? "%2C" : ","; break;
      default: out += c;
    }
  }
  return out;
}

std::string propertyEscaped(std::string_view text) { return escaped(text, true); }
std::string dataEscaped(std::string_view text) { return escaped(text, false); }

void addEntryLines(const ProjectCheckReport::Entry& entry, std::vector<std::string>& lines) {
  if (isUnavailable(entry)) {
    lines.push_back(str(kUnavailableCheck) + propertyEscaped(str(kTitlePrefix) + entry.name + str(kUnavailableTitleEnd)) +
                    "::" + dataEscaped(reasonOf(entry, declaredTargetReason)));
    return;
  }
  for (const Finding& finding : findingsOf(entry)) {
    std::string level = finding.severity == Finding::Severity::warning ? "warning" : "error";
    std::string message = finding.nodeID + ": " + finding.message;
    if (finding.suggestion && !finding.suggestion->empty()) message += str(kSuggestionSeparator) + *finding.suggestion;
    lines.push_back("::" + level + " title=" + propertyEscaped(str(kTitlePrefix) + entry.name + "] " + finding.rule) +
                    "::" + dataEscaped(message));
  }
}

}  // namespace

std::string formatGitHub(const ProjectCheckReport& report) {
  if (report.checks.empty() && report.status == ProjectCheckReport::unavailableStatus)
    return str(kReportUnavailable) + dataEscaped(report.error.value_or(str(declaredTargetReason))) + "\n";
  std::vector<std::string> lines;
  for (const auto& entry : report.checks) addEntryLines(entry, lines);
  CheckTallies tallies = tallyChecks(report.checks);
  // The status is escaped as data so that no status text can start a command line of its own.
  lines.push_back(str(kSummaryStart) + dataEscaped(upperCased(report.status)) + " " + str(kSummaryChecks) +
                  std::to_string(tallies.total) + str(kSummaryPassed) + std::to_string(tallies.passed) +
                  str(kSummaryFailed) + std::to_string(tallies.failed) + str(kSummaryUnavailable) +
                  std::to_string(tallies.unavailable));
  return joinedLines(lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
