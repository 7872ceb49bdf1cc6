// The GitLab Code Quality report: a JSON array of issues, all placed at line
// 1 of the project's checks manifest.

#include "cli/reports/gitlab_report.hpp"

#include "cli/reports/check_report_reading.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::CheckReportFormatter {

using foundation::JsonWriter;

namespace {
constexpr std::string_view kManifestPath = ".quorbelui/checks.json";
constexpr std::string_view kCheckNamePrefix = "quorbelui/";
constexpr std::string_view kUnavailableCheckName = "quorbelui/unavailable";
constexpr std::string_view kUnavailableFingerprintEnd = ":unavailable";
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
      writeIssue(out, "[" + entry.name + "] " + reasonOf(entry, targetReason), std::string(kUnavailableCheckName),
                 entry.name + std::string(kUnavailableFingerprintEnd), kMajor);
      continue;
    }
    for (const Finding& finding : findingsOf(entry))
      writeIssue(out, "[" + entry.name + "] " + finding.nodeID + ": " + finding.message,
                 std::string(kCheckNamePrefix) + finding.rule, entry.name + ":" + finding.rule + ":" + finding.nodeID,
                 finding.severity == Finding::Severity::error ? kCritical : kMajor);
  }
  out.endArray();
  out.endDocument();
  return out.take();
}

}  // namespace quorbelui::cli::CheckReportFormatter
