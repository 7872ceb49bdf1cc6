#pragma once
// `quorbelui check`: judges what a project declares in its checks file, once
// or again on every source change, and writes each pass's report in the
// requested format to standard output and to report files.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/checks/check_matrix.hpp"
#include "project/checks/project_check_report.hpp"
#include "project/reports/check_report_format.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui::cli {

struct CheckCommand {
  std::filesystem::path root;
  CheckReportFormat format = CheckReportFormat::json;
  std::optional<std::string> filter;
  std::optional<std::string> output;
  std::optional<std::string> sarifOut;
  std::optional<std::string> junitOut;
  std::optional<CheckMatrixPreset> matrixPreset;
  bool watch = false;
  double watchInterval = 0.75;
  std::int64_t watchMaxCycles = 0;
  bool pretty = false;

  // The exit status: 0 pass, 1 a check failed, 2 nothing could be verified.
  int run() const;

  // One pass: the runtime in a private browser folder, SIGTERM and SIGINT
  // ending the process in order while it runs, the browsers closed, then
  // the notes of the report's quorbels on standard error.
  ProjectCheckReport runCheckPass() const;
  // Writes the requested files and the standard-output document; false
  // after a failure it reported (a JSON document with status "unavailable").
  bool emitReport(ProjectCheckReport report) const;

  using Note = std::function<std::optional<std::string>(const Quorbel&)>;
  // "<name>: <note>" for each entry whose quorbel yields a note, in order.
  static std::vector<std::string> entryNotes(const std::vector<ProjectCheckReport::Entry>& entries, const Note& note);
};

}  // namespace quorbelui::cli
