#include "project/checks/project_check_report.hpp"

#include <algorithm>

#include "kernel/lint/quorbel_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {
constexpr JsonKeys kEntryKeys{"error", "name", "quorbel", "status"};
constexpr JsonKeys kProjectCheckReportKeys{"checks", "error", "status"};
}  // namespace

ProjectCheckReport::ProjectCheckReport(std::string status, std::vector<Entry> checks, std::optional<std::string> error)
    : status(std::move(status)), checks(std::move(checks)), error(std::move(error)) {}

ProjectCheckReport::ProjectCheckReport(std::vector<Entry> checks)
    : status(derivedStatus(checks)), checks(std::move(checks)) {}

std::string ProjectCheckReport::derivedStatus(const std::vector<Entry>& checks) {
  auto any = [&](std::string_view word) {
    return std::any_of(checks.begin(), checks.end(), [&](const Entry& entry) { return entry.status == word; });
  };
  // A status outside the three is no judgement, so it never passes.
  bool unjudged = std::any_of(checks.begin(), checks.end(), [](const Entry& entry) {
    return entry.status != passStatus && entry.status != failStatus;
  });
  if (checks.empty() || unjudged) return std::string(unavailableStatus);
  if (any(failStatus)) return std::string(failStatus);
  return std::string(passStatus);
}

ProjectCheckReport ProjectCheckReport::unavailable(std::string reason) const {
  return ProjectCheckReport(std::string(unavailableStatus), checks, std::move(reason));
}

void writeJson(JsonWriter& out, const ProjectCheckReport::Entry& entry) {
  out.beginObject();
  writeOptionalMember(out, "error", entry.error);
  out.key("name");
  out.string(entry.name);
  writeOptionalMember(out, "quorbel", entry.quorbel);
  out.key("status");
  out.string(entry.status);
  out.endObject();
}

void writeJson(JsonWriter& out, const ProjectCheckReport& report) {
  out.beginObject();
  out.key("checks");
  writeJsonList(out, report.checks);
  writeOptionalMember(out, "error", report.error);
  out.key("status");
  out.string(report.status);
  out.endObject();
}

ProjectCheckReport::Entry projectCheckEntryFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kEntryKeys> members(json, path);
  ProjectCheckReport::Entry entry;
  entry.name = members.read("name", readString);
  entry.status = members.read("status", readString);
  entry.quorbel = members.readOptional("quorbel", quorbelFromJson);
  entry.error = members.readOptional("error", readString);
  return entry;
}

ProjectCheckReport projectCheckReportFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kProjectCheckReportKeys> members(json, path);
  std::string status = members.read("status", readString);
  std::vector<ProjectCheckReport::Entry> checks =
      members.read("checks", listReader<ProjectCheckReport::Entry>(projectCheckEntryFromJson));
  std::optional<std::string> error = members.readOptional("error", readString);
  return ProjectCheckReport(std::move(status), std::move(checks), std::move(error));
}

ProjectCheckReport readProjectCheckReport(JsonText text) { return projectCheckReportFromJson(parseJson(text).root()); }

}  // namespace quorbelui::cli
