#include "project/reports/check_report_reading.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::CheckReportFormatter {

bool isUnavailable(const ProjectCheckReport::Entry& entry) {
  return entry.status == ProjectCheckReport::unavailableStatus;
}

bool isFailed(const ProjectCheckReport::Entry& entry) { return entry.status == ProjectCheckReport::failStatus; }

std::string reasonOf(const ProjectCheckReport::Entry& entry, std::string_view defaultReason) {
  return entry.error ? *entry.error : std::string(defaultReason);
}

const std::vector<Finding>& findingsOf(const ProjectCheckReport::Entry& entry) {
  static const std::vector<Finding> kNone;
  return entry.quorbel ? entry.quorbel->findings : kNone;
}

FindingCounts countFindings(const ProjectCheckReport::Entry& entry) {
  FindingCounts counts;
  for (const Finding& finding : findingsOf(entry)) {
    if (finding.severity == Finding::Severity::error)
      ++counts.errors;
    else
      ++counts.warnings;
  }
  return counts;
}

FindingCounts countFindings(const std::vector<ProjectCheckReport::Entry>& entries) {
  FindingCounts total;
  for (const auto& entry : entries) {
    FindingCounts counts = countFindings(entry);
    total.errors += counts.errors;
    total.warnings += counts.warnings;
  }
  return total;
}

CheckTallies tallyChecks(const std::vector<ProjectCheckReport::Entry>& entries) {
  CheckTallies tallies;
  tallies.total = entries.size();
  for (const auto& entry : entries) {
    if (entry.status == ProjectCheckReport::passStatus)
      ++tallies.passed;
    else if (entry.status == ProjectCheckReport::failStatus)
      ++tallies.failed;
    else if (entry.status == ProjectCheckReport::unavailableStatus)
      ++tallies.unavailable;
  }
  return tallies;
}

std::string upperCased(std::string_view text) { return foundation::toUpperCase(text); }

std::string onOneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += (c == '\r' || c == '\n') ? ' ' : c;
  }
  return out;
}

foundation::JsonStyle jsonStyle(bool pretty) {
  return pretty ? foundation::JsonStyle::pretty : foundation::JsonStyle::compact;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace quorbelui::cli::CheckReportFormatter
