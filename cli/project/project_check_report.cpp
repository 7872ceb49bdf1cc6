#include "cli/project/project_check_report.hpp"

#include <algorithm>

#include "kernel/lint/quorbel_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

ProjectCheckReport::ProjectCheckReport(std::string status, std::vector<Entry> checks, std::optional<std::string> error)
    : status(std::move(status)), checks(std::move(checks)), error(std::move(error)) {}

ProjectCheckReport::ProjectCheckReport(std::vector<Entry> checks)
    : status(derivedStatus(checks)), checks(std::move(checks)) {}

std::string ProjectCheckReport::derivedStatus(const std::vector<Entry>& checks) {
  auto any = [&](std::string_view word) {
    return std::any_of(checks.begin(), checks.end(), [&](const Entry& entry) { return entry.status == word; });
  };
  if (checks.empty() || any(unavailableStatus)) return std::string(unavailableStatus);
  if (any(failStatus)) return std::string(failStatus);
  return std::string(passStatus);
}

ProjectCheckReport ProjectCheckReport::unavailable(std::string reason) const {
  return ProjectCheckReport(std::string(unavailableStatus), checks, std::move(reason));
}

Json toJson(const ProjectCheckReport::Entry& entry) {
  Json json{{"name", entry.name}, {"status", entry.status}};
  if (entry.quorbel) json["quorbel"] = toJson(*entry.quorbel);
  if (entry.error) json["error"] = *entry.error;
  return json;
}

Json toJson(const ProjectCheckReport& report) {
  Json checks = Json::array();
  for (const auto& entry : report.checks) checks.push_back(toJson(entry));
  Json json{{"status", report.status}, {"checks", std::move(checks)}};
  if (report.error) json["error"] = *report.error;
  return json;
}

ProjectCheckReport::Entry projectCheckEntryFromJson(const Json& json, const JsonPath& path) {
  ProjectCheckReport::Entry entry;
  entry.name = readString(requireMember(json, "name", path), path.key("name"));
  entry.status = readString(requireMember(json, "status", path), path.key("status"));
  if (const Json* quorbel = optionalMember(json, "quorbel")) entry.quorbel = quorbelFromJson(*quorbel, path.key("quorbel"));
  if (const Json* error = optionalMember(json, "error")) entry.error = readString(*error, path.key("error"));
  return entry;
}

ProjectCheckReport projectCheckReportFromJson(const Json& json, const JsonPath& path) {
  std::string status = readString(requireMember(json, "status", path), path.key("status"));
  JsonPath checksPath = path.key("checks");
  const auto& list = readArray(requireMember(json, "checks", path), checksPath);
  std::vector<ProjectCheckReport::Entry> checks;
  checks.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) checks.push_back(projectCheckEntryFromJson(list[i], checksPath.index(i)));
  std::optional<std::string> error;
  if (const Json* text = optionalMember(json, "error")) error = readString(*text, path.key("error"));
  return ProjectCheckReport(std::move(status), std::move(checks), std::move(error));
}

ProjectCheckReport readProjectCheckReport(std::string_view text) { return projectCheckReportFromJson(parseJson(text)); }

}  // namespace quorbelui::cli
