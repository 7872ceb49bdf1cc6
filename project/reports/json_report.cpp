#include "project/reports/json_report.hpp"

#include "project/reports/check_report_reading.hpp"

namespace quorbelui::cli::CheckReportFormatter {

std::string formatJSON(const ProjectCheckReport& report, bool pretty) {
  return foundation::jsonDocument(report, jsonStyle(pretty));
}

}  // namespace quorbelui::cli::CheckReportFormatter
