#include "project/reports/check_report_format.hpp"

namespace quorbelui::cli {

namespace {
constexpr std::array<std::string_view, 9> kRawValues{"json",        "sarif",  "junit",     "github",     "markdown",
                                                     "agent-brief", "gitlab", "buildkite", "xcode-cloud"};
}

std::string_view rawValue(CheckReportFormat format) { return kRawValues[static_cast<std::size_t>(format)]; }

std::optional<CheckReportFormat> checkReportFormatFromText(std::string_view text) {
  for (CheckReportFormat format : allCheckReportFormats)
    if (rawValue(format) == text) return format;
  return std::nullopt;
}

}  // namespace quorbelui::cli
