#include "workbench/core/store/workbench_store.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "runtime/environment/home_folder.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/process_environment.hpp"
#include "workbench/core/store/workbench_failure.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

namespace {

constexpr std::string_view kStateRelative = "QuorbelUI/workbench/state.json";
constexpr std::string_view kDefaultDataHome = ".local/share";
constexpr std::string_view kUnreadableSuffix = ".unreadable-";
constexpr std::string_view kChecksFolder = ".quorbelui";
constexpr std::string_view kChecksFile = "checks.json";

constexpr foundation::JsonKeys kSavedKeys{"projects", "selectedProject", "history", "setupCompleted"};
constexpr foundation::JsonKeys kProjectKeys{"path", "name"};
constexpr foundation::JsonKeys kHistoryKeys{"timestamp", "project", "status", "report"};

WorkbenchStore::Project projectFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kProjectKeys> members(json, path);
  return {members.read("path", foundation::readString), members.read("name", foundation::readString)};
}

foundation::Timestamp strictTimestamp(JsonValue json, const JsonPath& path) {
  std::string text = foundation::readString(json, path);
  auto instant = foundation::parseIso8601(text);
  if (!instant) foundation::throwTypeMismatch("an ISO-8601 UTC time in whole seconds", json, path);
  return *instant;
}

WorkbenchStore::History historyFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kHistoryKeys> members(json, path);
  return {members.read("timestamp", strictTimestamp), members.read("project", foundation::readString),
          members.read("status", foundation::readString),
          members.read("report", [](JsonValue value, const JsonPath& at) {
            return cli::projectCheckReportFromJson(value, at);
          })};
}

}  // namespace

void writeJson(JsonWriter& out, const WorkbenchStore::Project& project) {
  out.beginObject();
  out.key("name");
  out.string(project.name);
  out.key("path");
  out.string(project.path);
  out.endObject();
}

void writeJson(JsonWriter& out, const WorkbenchStore::History& history) {
  out.beginObject();
  out.key("project");
  out.string(history.project);
  out.key("report");
  cli::writeJson(out, history.report);
  out.key("status");
  out.string(history.status);
  out.key("timestamp");
  out.string(foundation::formatIso8601(history.timestamp));
  out.endObject();
}

void writeJson(JsonWriter& out, const WorkbenchStore::Saved& saved) {
  out.beginObject();
  out.key("history");
  foundation::writeJsonList(out, saved.history);
  out.key("projects");
  foundation::writeJsonList(out, saved.projects);
  foundation::writeOptionalMember(out, "selectedProject", saved.selectedProject);
  out.key("setupCompleted");
  out.boolean(saved.setupCompleted);
  out.endObject();
}

WorkbenchStore::Saved workbenchSavedFromJson(JsonValue json) {
  JsonPath root;
  JsonMembers<kSavedKeys> members(json, root);
  WorkbenchStore::Saved saved;
  if (auto projects = members.readOptional("projects", foundation::listReader<WorkbenchStore::Project>(projectFromJson)))
    saved.projects = std::move(*projects);
  saved.selectedProject = members.readOptional("selectedProject", foundation::readString);
  if (auto history = members.readOptional("history", foundation::listReader<WorkbenchStore::History>(historyFromJson)))
    saved.history = std::move(*history);
  saved.setupCompleted = members.readOptional("setupCompleted", foundation::readBool).value_or(false);
  return saved;
}

fs::path WorkbenchStore::standardStateFile(const std::map<std::string, std::string>& environment) {
  auto dataHome = environment.find("XDG_DATA_HOME");
  fs::path base = dataHome != environment.end() && fs::path(dataHome->second).is_absolute()
                      ? fs::path(dataHome->second)
                      : cli::userHome() / kDefaultDataHome;
  return base / kStateRelative;
}

WorkbenchStore::WorkbenchStore(std::optional<fs::path> stateFile)
    : stateFile_(stateFile ? *stateFile : standardStateFile(foundation::processEnvironment())) {
  std::string bytes;
  try {
    bytes = foundation::readFile(stateFile_, maximumStateBytes);
  } catch (const foundation::FileError& error) {
    if (error.errorCase() == foundation::FileError::Case::cannotRead && error.errorNumber() == ENOENT) return;
    loadError_ = std::string(loadErrorText);
    unreadableOnDisk_ = true;
    return;
  }
  try {
    foundation::JsonDocument document = foundation::parseJson(bytes);
    saved_ = workbenchSavedFromJson(document.root());
  } catch (const std::exception&) {
    saved_ = Saved{};
    loadError_ = std::string(loadErrorText);
    unreadableOnDisk_ = true;
  }
}

void WorkbenchStore::setAsideUnreadable() {
  if (!unreadableOnDisk_) return;
  unreadableOnDisk_ = false;
  fs::path aside = stateFile_;
  aside += std::string(kUnreadableSuffix) + foundation::formatIso8601(foundation::currentTimestamp());
  // The old bytes stay for the user to recover; only this user may read them.
  if (std::rename(stateFile_.c_str(), aside.c_str()) == 0) ::chmod(aside.c_str(), foundation::kPrivateFileMode);
}

void WorkbenchStore::save() {
  foundation::createDirectories(stateFile_.parent_path(), foundation::kPrivateFolderMode);
  setAsideUnreadable();
  foundation::writeFileAtomically(stateFile_, foundation::jsonText(saved_), foundation::kPrivateFileMode);
}

void WorkbenchStore::addProject(const fs::path& folder) {
  std::error_code error;
  fs::path resolved = fs::canonical(folder.lexically_normal(), error);
  if (error || !fs::is_directory(resolved, error)) throw WorkbenchFailure::invalidProject();
  std::string path = resolved.string();
  bool listed = false;
  for (const Project& project : saved_.projects) listed = listed || project.path == path;
  if (!listed) saved_.projects.push_back({path, resolved.filename().string()});
  saved_.selectedProject = path;
  save();
}

void WorkbenchStore::select(const std::string& path) {
  for (const Project& project : saved_.projects) {
    if (project.path != path) continue;
    saved_.selectedProject = path;
    save();
    return;
  }
  throw WorkbenchFailure::invalidProject();
}

void WorkbenchStore::record(const cli::ProjectCheckReport& report, const std::string& project) {
  saved_.history.insert(saved_.history.begin(),
                        History{foundation::currentTimestamp(), project, report.status, report});
  if (saved_.history.size() > historyLimit) saved_.history.erase(saved_.history.begin() + historyLimit, saved_.history.end());
  save();
}

void WorkbenchStore::markSetupCompleted(bool completed) {
  saved_.setupCompleted = completed;
  save();
}

std::optional<cli::ProjectChecks> WorkbenchStore::checks() const {
  if (!saved_.selectedProject) return std::nullopt;
  fs::path file = fs::path(*saved_.selectedProject) / kChecksFolder / kChecksFile;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(file, error))) return std::nullopt;
  return cli::ProjectChecks::decodeFile(file);
}

void WorkbenchStore::saveChecks(std::string_view bytes) {
  if (!saved_.selectedProject) throw WorkbenchFailure::invalidProject();
  cli::ProjectChecks checks = cli::ProjectChecks::decode(bytes);
  fs::path folder = fs::path(*saved_.selectedProject) / kChecksFolder;
  foundation::createDirectories(folder);
  foundation::writeFileAtomically(folder / kChecksFile, foundation::jsonText(checks, foundation::JsonStyle::pretty));
}

}  // namespace quorbelui::workbench
