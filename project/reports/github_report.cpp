// GitHub Actions workflow commands: one annotation per finding and per
// unavailable check, then a summary notice.

#include "project/reports/github_report.hpp"

#include <vector>

#include "project/reports/check_report_reading.hpp"
#include "kernel/lint/message_template.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kAnnotationLine = "::{level} title={title}::{message}";
constexpr std::string_view kReportUnavailableLine = "::error title=QuorbelUI unavailable::{reason}";
constexpr std::string_view kGithubReportSummaryLine =
    "::notice title=QuorbelUI Summary::status={status} checks={total} passed={passed} failed={failed} "
    "unavailable={unavailable}";
constexpr std::string_view kUnavailableTitle = "QuorbelUI [{check}] unavailable";
constexpr std::string_view kFindingTitle = "QuorbelUI [{check}] {rule}";
constexpr std::string_view kGithubReportFindingMessage = "{node}: {message}";
constexpr std::string_view kFindingMessageWithSuggestion = "{node}: {message} — {suggestion}";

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

std::string annotation(std::string_view level, std::string_view title, std::string_view message) {
  return fillTemplate(kAnnotationLine,
                      {{"level", level}, {"title", propertyEscaped(title)}, {"message", dataEscaped(message)}});
}

void addEntryLines(const ProjectCheckReport::Entry& entry, std::vector<std::string>& lines) {
  if (isUnavailable(entry)) {
    lines.push_back(annotation("error", fillTemplate(kUnavailableTitle, {{"check", entry.name}}),
                               reasonOf(entry, declaredTargetReason)));
    return;
  }
  for (const Finding& finding : findingsOf(entry)) {
    bool suggested = finding.suggestion && !finding.suggestion->empty();
    std::string message = fillTemplate(
        suggested ? kFindingMessageWithSuggestion : kGithubReportFindingMessage,
        {{"node", finding.nodeID}, {"message", finding.message}, {"suggestion", finding.suggestion.value_or("")}});
    lines.push_back(annotation(finding.severity == Finding::Severity::warning ? "warning" : "error",
                               fillTemplate(kFindingTitle, {{"check", entry.name}, {"rule", finding.rule}}), message));
  }
}

}  // namespace

std::string formatGitHub(const ProjectCheckReport& report) {
  if (report.checks.empty() && report.status == ProjectCheckReport::unavailableStatus)
    return joinedLines({fillTemplate(
        kReportUnavailableLine, {{"reason", dataEscaped(report.error.value_or(std::string(declaredTargetReason)))}})});
  std::vector<std::string> lines;
  for (const auto& entry : report.checks) addEntryLines(entry, lines);
  CheckTallies tallies = tallyChecks(report.checks);
  // The status is escaped as data so that no status text can start a command line of its own.
  lines.push_back(fillTemplate(kGithubReportSummaryLine, {{"status", dataEscaped(upperCased(report.status))},
                                                          {"total", std::to_string(tallies.total)},
                                                          {"passed", std::to_string(tallies.passed)},
                                                          {"failed", std::to_string(tallies.failed)},
                                                          {"unavailable", std::to_string(tallies.unavailable)}}));
  return joinedLines(lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
