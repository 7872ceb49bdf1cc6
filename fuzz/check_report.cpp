// A project check report read from JSON renders in every report format, and
// as an agent brief cut to budgets down to nothing.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "project/checks/project_check_report.hpp"
#include "project/reports/agent_brief_report.hpp"
#include "project/reports/check_report_format.hpp"
#include "project/reports/check_report_formatter.hpp"
#include "fuzz/fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorbelui::cli;
  std::optional<ProjectCheckReport> report =
      quorbelui::fuzz::readOrNone([&] { return readProjectCheckReport(quorbelui::fuzz::inputText(data, size)); });
  if (!report) return 0;
  for (CheckReportFormat format : allCheckReportFormats)
    for (bool pretty : {false, true}) CheckReportFormatter::format(*report, format, pretty);
  for (std::size_t budget : {std::size_t(0), std::size_t(1), std::size_t(120)})
    CheckReportFormatter::formatAgentBrief(*report, budget);
  return 0;
}
