// Report export: the selected project's latest report written into its
// reports folder in one of three formats and copied to the clipboard.

#include "project/reports/check_report_formatter.hpp"
#include "project/reports/report_file.hpp"
#include "workbench/core/bridge/workbench_bridge.hpp"
#include "workbench/core/reports/workbench_export_receipt.hpp"
#include "workbench/core/store/workbench_failure.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace {

namespace export_texts {
constexpr std::string_view kSelectFirst = "Select a project before exporting a report.";
constexpr std::string_view kRunFirst = "Run checks first so there is a report to export.";
constexpr std::string_view kCouldNotExportHead = "Could not export the ";
constexpr std::string_view kCouldNotExportTail = " report.";
constexpr std::string_view kReportsFolder = ".quorbelui/reports";
}  // namespace export_texts
using namespace export_texts;

std::string upperCased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

}  // namespace

WorkbenchExportReceipt WorkbenchBridge::exportReport(const cli::ProjectCheckReport& report, const std::string& format,
                                                     const fs::path& projectRoot, const CopyText& copy) {
  auto row = exportFormat(format);
  if (!row) throw WorkbenchFailure::invalidMessage();
  std::string text = cli::CheckReportFormatter::format(report, row->format, true);
  fs::path file = projectRoot / kReportsFolder / row->fileName;
  cli::CheckReportFormatter::writeReport(text, file.string());
  bool copied = copy ? copy(text) : false;
  return {std::string(row->word), file.string(), std::int64_t(text.size()), copied};
}

void WorkbenchBridge::handleExportReport(const std::string& format) {
  const auto& selected = store_->selectedProject();
  if (!selected) return sendError(kSelectFirst);
  // The kept report counts only for the project it was run on.
  const cli::ProjectCheckReport* report = lastReport_ && lastReportProject_ == *selected ? &*lastReport_ : nullptr;
  for (const auto& entry : store_->history()) {
    if (report != nullptr) break;
    if (entry.project == *selected) report = &entry.report;
  }
  if (report == nullptr) return sendError(kRunFirst);
  CopyText copy;
  if (desktop_) copy = [desktop = desktop_](std::string_view text) { return desktop->copyText(text); };
  try {
    sendEncoded("exportResult", "result", exportReport(*report, format, *selected, copy));
  } catch (const std::exception&) {
    sendError(std::string(kCouldNotExportHead) + upperCased(format) + std::string(kCouldNotExportTail));
  }
}

}  // namespace quorbelui::workbench
