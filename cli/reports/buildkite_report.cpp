// The body of a Buildkite annotation: a style marker, a heading and the
// Markdown report.

#include "cli/reports/check_report_formatter.hpp"
#include "cli/reports/check_report_reading.hpp"
#include "cli/reports/check_report_writers.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {
constexpr std::string_view kStyleStart = "<!-- buildkite-annotation-style: ";
constexpr std::string_view kStyleEnd = " -->";
constexpr std::string_view kHeadingStart = "### QuorbelUI Verification (`";
constexpr std::string_view kHeadingEnd = "`)";
constexpr std::string_view kSuccessStyle = "success";
constexpr std::string_view kErrorStyle = "error";
constexpr std::string_view kWarningStyle = "warning";

std::string_view style(const std::string& status) {
  if (status == ProjectCheckReport::passStatus) return kSuccessStyle;
  if (status == ProjectCheckReport::failStatus) return kErrorStyle;
  return kWarningStyle;
}
}  // namespace

std::string formatBuildkite(const ProjectCheckReport& report) {
  return std::string(kStyleStart) + std::string(style(report.status)) + std::string(kStyleEnd) + "\n" +
         std::string(kHeadingStart) + onOneLine(upperCased(report.status)) + std::string(kHeadingEnd) + "\n\n" +
         formatMarkdown(report);
}

}  // namespace quorbelui::cli::CheckReportFormatter
