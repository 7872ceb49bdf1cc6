// The GitLab Code Quality report: a JSON array of issues, all placed at line
// 1 of the project's checks manifest.

#include "cli/reports/gitlab_report.hpp"

#include "cli/reports/check_report_reading.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::CheckReportFormatter {

using foundation::Json;

namespace {
constexpr std::string_view kManifestPath = ".quorbelui/checks.json";
constexpr std::string_view kCheckNamePrefix = "quorbelui/";
constexpr std::string_view kUnavailableCheckName = "quorbelui/unavailable";
constexpr std::string_view kUnavailableFingerprintEnd = ":unavailable";
constexpr std::string_view kCritical = "critical";
constexpr std::string_view kMajor = "major";

Json issue(const std::string& description, const std::string& checkName, const std::string& fingerprint,
           std::string_view severity) {
  Json location{{"path", kManifestPath}, {"lines", Json{{"begin", 1}}}};
  return Json{{"description", description},
              {"check_name", checkName},
              {"fingerprint", fingerprint},
              {"severity", severity},
              {"location", std::move(location)}};
}
}  // namespace

std::string formatGitLab(const ProjectCheckReport& report, bool pretty) {
  Json issues = Json::array();
  for (const auto& entry : report.checks) {
    if (isUnavailable(entry)) {
      issues.push_back(issue("[" + entry.name + "] " + reasonOf(entry, targetReason), std::string(kUnavailableCheckName),
                             entry.name + std::string(kUnavailableFingerprintEnd), kMajor));
      continue;
    }
    for (const Finding& finding : findingsOf(entry))
      issues.push_back(issue("[" + entry.name + "] " + finding.nodeID + ": " + finding.message,
                             std::string(kCheckNamePrefix) + finding.rule,
                             entry.name + ":" + finding.rule + ":" + finding.nodeID,
                             finding.severity == Finding::Severity::error ? kCritical : kMajor));
  }
  return foundation::writeJson(std::move(issues), jsonStyle(pretty));
}

}  // namespace quorbelui::cli::CheckReportFormatter
