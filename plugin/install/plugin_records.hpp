#pragma once
// The records the plug-in installer reports: what happened to each file, the
// status of each harness, and the reports of the three actions. Each has a
// JSON form that reads back into an equal value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

enum class FileChangeState { created, updated, unchanged };

std::string_view rawValue(FileChangeState state);
std::optional<FileChangeState> fileChangeStateFromRawValue(std::string_view text);

struct FileOperation {
  std::string path;
  FileChangeState state = FileChangeState::created;
  friend bool operator==(const FileOperation&, const FileOperation&) = default;
};

struct HarnessStatus {
  std::string harness;
  std::string displayName;
  std::string scope;
  bool supportedInScope = false;
  std::string executionModel;
  bool configured = false;
  std::optional<std::string> configPath;
  std::optional<std::string> skillPath;
  std::string detail;
  friend bool operator==(const HarnessStatus&, const HarnessStatus&) = default;
};

struct StatusReport {
  std::string version;
  std::string scope;
  std::string resolvedCommand;
  std::vector<HarnessStatus> harnesses;
  friend bool operator==(const StatusReport&, const StatusReport&) = default;
};

struct ExportReport {
  std::string version;
  std::string outputDirectory;
  std::vector<FileOperation> files;
  friend bool operator==(const ExportReport&, const ExportReport&) = default;
};

struct HarnessInstallResult {
  std::string harness;
  std::string displayName;
  std::string scope;
  std::string executionModel;
  std::vector<FileOperation> files;
  std::optional<std::string> note;
  friend bool operator==(const HarnessInstallResult&, const HarnessInstallResult&) = default;
};

struct InstallReport {
  std::string version;
  std::string scope;
  bool dryRun = false;
  std::string resolvedCommand;
  std::vector<HarnessInstallResult> results;
  friend bool operator==(const InstallReport&, const InstallReport&) = default;
};

void writeJson(foundation::JsonWriter& out, FileChangeState state);
void writeJson(foundation::JsonWriter& out, const FileOperation& operation);
void writeJson(foundation::JsonWriter& out, const HarnessStatus& status);
void writeJson(foundation::JsonWriter& out, const StatusReport& report);
void writeJson(foundation::JsonWriter& out, const ExportReport& report);
void writeJson(foundation::JsonWriter& out, const HarnessInstallResult& result);
void writeJson(foundation::JsonWriter& out, const InstallReport& report);

// Readers fail with a JsonError on a missing required key, a wrong type or an
// unknown state; unknown keys are ignored.
FileChangeState fileChangeStateFromJson(foundation::JsonValue json, const foundation::JsonPath& path);
FileOperation fileOperationFromJson(foundation::JsonValue json, const foundation::JsonPath& path);
HarnessStatus harnessStatusFromJson(foundation::JsonValue json, const foundation::JsonPath& path);
StatusReport statusReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path);
ExportReport exportReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path);
HarnessInstallResult harnessInstallResultFromJson(foundation::JsonValue json, const foundation::JsonPath& path);
InstallReport installReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path);

}  // namespace quorbelui::cli
