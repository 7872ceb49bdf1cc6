#pragma once
// Small builders for check reports in tests, their rendering, and the fixture reports.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "project/checks/project_check_report.hpp"
#include "project/reports/check_report_formatter.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::cli::testing {

inline Finding finding(std::string rule, Finding::Severity severity, std::string node, std::string message,
                       std::optional<std::string> suggestion = std::nullopt) {
  return Finding{std::move(rule), severity, std::move(node), std::move(message), std::move(suggestion)};
}

inline Finding error(std::string rule, std::string node, std::string message,
                     std::optional<std::string> suggestion = std::nullopt) {
  return finding(std::move(rule), Finding::Severity::error, std::move(node), std::move(message), std::move(suggestion));
}

inline Finding warning(std::string rule, std::string node, std::string message,
                       std::optional<std::string> suggestion = std::nullopt) {
  return finding(std::move(rule), Finding::Severity::warning, std::move(node), std::move(message),
                 std::move(suggestion));
}

inline Quorbel quorbel(std::vector<Finding> findings, std::string scenario = "demo") {
  return Quorbel(std::move(scenario), std::move(findings), std::chrono::sys_seconds(std::chrono::seconds(1767323045)));
}

// An entry judged with these findings: "fail" when any is an error, else "pass".
inline ProjectCheckReport::Entry judged(std::string name, std::vector<Finding> findings) {
  Quorbel q = quorbel(std::move(findings));
  std::string status = q.status == Quorbel::Status::fail ? "fail" : "pass";
  return ProjectCheckReport::Entry{std::move(name), std::move(status), std::move(q), std::nullopt};
}

inline ProjectCheckReport::Entry entry(std::string name, std::string status,
                                       std::optional<std::string> error = std::nullopt) {
  return ProjectCheckReport::Entry{std::move(name), std::move(status), std::nullopt, std::move(error)};
}

inline std::string render(const ProjectCheckReport& report, CheckReportFormat format, bool pretty = false) {
  return CheckReportFormatter::format(report, format, pretty);
}

inline ProjectCheckReport fixtureReport(const std::string& name) {
  return readProjectCheckReport(quorbelui::testing::readSourceFile("cli/tests/fixtures/reports/" + name + ".json"));
}

}  // namespace quorbelui::cli::testing
