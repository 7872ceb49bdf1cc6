#pragma once
// What the workbench remembers between launches: the project folders, the
// selected one, the history of the last runs with their reports and the
// setup flag, kept in one state file written whole after every change. It
// also reads and writes the selected project's checks file.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/checks/project_check_report.hpp"
#include "project/checks/project_checks.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::workbench {

class WorkbenchStore {
 public:
  struct Project {
    std::string path;
    std::string name;
    bool operator==(const Project&) const = default;
  };

  struct History {
    foundation::Timestamp timestamp;
    std::string project;
    std::string status;
    cli::ProjectCheckReport report;
  };

  // The state file's document.
  struct Saved {
    std::vector<Project> projects;
    std::optional<std::string> selectedProject;
    std::vector<History> history;
    bool setupCompleted = false;
  };

  static constexpr std::size_t historyLimit = 20;
  // The largest state file that is read, room for twenty large reports; a
  // larger one counts as unreadable.
  static constexpr std::size_t maximumStateBytes = std::size_t(64) << 20;
  static constexpr std::string_view loadErrorText = "Saved projects could not be read. Add a project to begin.";

  // Loads the state file; an absent path means the standard one. Never
  // throws: an unreadable file becomes loadError.
  explicit WorkbenchStore(std::optional<std::filesystem::path> stateFile = std::nullopt);

  // $XDG_DATA_HOME/QuorbelUI/workbench/state.json, XDG_DATA_HOME defaulting to ~/.local/share.
  static std::filesystem::path standardStateFile(const std::map<std::string, std::string>& environment);

  const std::vector<Project>& projects() const { return saved_.projects; }
  const std::optional<std::string>& selectedProject() const { return saved_.selectedProject; }
  const std::vector<History>& history() const { return saved_.history; }
  bool setupCompleted() const { return saved_.setupCompleted; }
  const std::filesystem::path& stateFile() const { return stateFile_; }
  const std::optional<std::string>& loadError() const { return loadError_; }

  // Adds the folder (or finds it again), selects it and saves. Throws
  // WorkbenchFailure::invalidProject for a path that is not a folder.
  void addProject(const std::filesystem::path& folder);
  // Selects a listed project by its exact path and saves; invalidProject otherwise.
  void select(const std::string& path);
  // Puts a history entry for the run in front, keeps the newest 20 and saves.
  void record(const cli::ProjectCheckReport& report, const std::string& project);
  void markSetupCompleted(bool completed);

  // The selected project's checks; none without a selection or checks file.
  std::optional<cli::ProjectChecks> checks() const;
  // Validates the bytes as a checks file and writes their normalised form
  // into the selected project.
  void saveChecks(std::string_view bytes);

 private:
  void save();
  // Before the first save, an unreadable state file is moved aside.
  void setAsideUnreadable();

  Saved saved_;
  std::filesystem::path stateFile_;
  std::optional<std::string> loadError_;
  bool unreadableOnDisk_ = false;
};

// The state file's JSON form.
void writeJson(foundation::JsonWriter& out, const WorkbenchStore::Project& project);
void writeJson(foundation::JsonWriter& out, const WorkbenchStore::History& history);
void writeJson(foundation::JsonWriter& out, const WorkbenchStore::Saved& saved);
// Lenient at the top level; strict inside projects and history entries.
WorkbenchStore::Saved workbenchSavedFromJson(foundation::JsonValue json);

}  // namespace quorbelui::workbench
