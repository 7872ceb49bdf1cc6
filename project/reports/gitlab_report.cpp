// The GitLab Code Quality report: a JSON array of issues, all placed at line
// 1 of the project's checks manifest.

#include "project/reports/gitlab_report.hpp"

#include "project/reports/check_report_reading.hpp"
#include "kernel/lint/message_template.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::CheckReportFormatter {

using foundation::JsonWriter;

namespace {
constexpr std::string_view kManifestPath = ".quorbelui/checks.json";
constexpr std::string_view kCheckName = "quorbelui/{rule}";
constexpr std::string_view kUnavailableCheckName = "quorbelui/unavailable";
constexpr std::string_view kDescription = "[{check}] {node}: {message}";
constexpr std::string_view kFingerprint = "{check}:{rule}:{node}";
constexpr std::string_view kGitlabReportUnavailableDescription = "[{check}] {reason}";
constexpr std::string_view kUnavailableFingerprint = "{check}:unavailable";
constexpr std::string_view kCritical = "critical";
constexpr std::string_view kMajor = "major";

void writeIssue(JsonWriter& out, const std::string& description, const std::string& checkName,
                const std::string& fingerprint, std::string_view severity) {
  out.beginObject();
  out.key("check_name");
  out.string(checkName);
  out.key("description");
  out.string(description);
  out.key("fingerprint");
  out.string(fingerprint);
  out.key("location");
  out.beginObject();
  out.key("lines");
  out.beginObject();
  out.key("begin");
  out.integer(1);
  out.endObject();
  out.key("path");
  out.string(kManifestPath);
  out.endObject();
  out.key("severity");
  out.string(severity);
  out.endObject();
}
}  // namespace

std::string formatGitLab(const ProjectCheckReport& report, bool pretty) {
  JsonWriter out(jsonStyle(pretty));
  out.beginArray();
  for (const auto& entry : report.checks) {
    if (isUnavailable(entry)) {
      writeIssue(out,
                 fillTemplate(kGitlabReportUnavailableDescription,
                              {{"check", entry.name}, {"reason", reasonOf(entry, targetReason)}}),
                 std::string(kUnavailableCheckName), fillTemplate(kUnavailableFingerprint, {{"check", entry.name}}),
                 kMajor);
      continue;
    }
    for (const Finding& finding : findingsOf(entry))
      writeIssue(
          out,
          fillTemplate(kDescription, {{"check", entry.name}, {"node", finding.nodeID}, {"message", finding.message}}),
          fillTemplate(kCheckName, {{"rule", finding.rule}}),
          fillTemplate(kFingerprint, {{"check", entry.name}, {"rule", finding.rule}, {"node", finding.nodeID}}),
          finding.severity == Finding::Severity::error ? kCritical : kMajor);
  }
  out.endArray();
  out.endDocument();
  return out.take();
}

}  // namespace quorbelui::cli::CheckReportFormatter
