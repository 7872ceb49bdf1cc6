// The body of a Buildkite annotation: a style marker, a heading and the
// Markdown report.

#include "project/reports/buildkite_report.hpp"

#include "project/reports/check_report_reading.hpp"
#include "project/reports/markdown_report.hpp"
#include "kernel/lint/message_template.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {
constexpr std::string_view kStyleLine = "<!-- buildkite-annotation-style: {style} -->";
constexpr std::string_view kBuildkiteReportHeadingLine = "### QuorbelUI Verification (`{status}`)";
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
  return joinedLines({fillTemplate(kStyleLine, {{"style", style(report.status)}}),
                      fillTemplate(kBuildkiteReportHeadingLine, {{"status", onOneLine(upperCased(report.status))}}),
                      ""}) +
         formatMarkdown(report);
}

}  // namespace quorbelui::cli::CheckReportFormatter
