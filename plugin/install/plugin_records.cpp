#include "plugin/install/plugin_records.hpp"

#include <array>

#include "plugin/install/manifest_json.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;
using foundation::readBool;
using foundation::readJsonList;
using foundation::readString;
using foundation::writeJsonList;
using foundation::writeOptionalMember;

constexpr std::array<std::string_view, 3> kStates = {"created", "updated", "unchanged"};

constexpr JsonKeys kOperationKeys{"path", "state"};
constexpr JsonKeys kPluginRecordsStatusKeys{"harness",          "displayName",    "scope",
                                            "supportedInScope", "executionModel", "configured",
                                            "configPath",       "skillPath",      "detail"};
constexpr JsonKeys kStatusReportKeys{"version", "scope", "resolvedCommand", "harnesses"};
constexpr JsonKeys kExportReportKeys{"version", "outputDirectory", "files"};
constexpr JsonKeys kPluginRecordsResultKeys{"harness", "displayName", "scope", "executionModel", "files", "note"};
constexpr JsonKeys kInstallReportKeys{"version", "scope", "dryRun", "resolvedCommand", "results"};

void flagMember(JsonWriter& out, std::string_view key, bool flag) {
  out.key(key);
  out.boolean(flag);
}

template <class T>
void listMember(JsonWriter& out, std::string_view key, const std::vector<T>& items) {
  out.key(key);
  writeJsonList(out, items);
}

}  // namespace

std::string_view rawValue(FileChangeState state) { return kStates[static_cast<std::size_t>(state)]; }

std::optional<FileChangeState> fileChangeStateFromRawValue(std::string_view text) {
  for (std::size_t i = 0; i < kStates.size(); ++i)
    if (kStates[i] == text) return static_cast<FileChangeState>(i);
  return std::nullopt;
}

void writeJson(JsonWriter& out, FileChangeState state) { out.string(rawValue(state)); }

void writeJson(JsonWriter& out, const FileOperation& operation) {
  out.beginObject();
  writeMember(out, "path", operation.path);
  out.key("state");
  writeJson(out, operation.state);
  out.endObject();
}

void writeJson(JsonWriter& out, const HarnessStatus& status) {
  out.beginObject();
  writeOptionalMember(out, "configPath", status.configPath);
  flagMember(out, "configured", status.configured);
  writeMember(out, "detail", status.detail);
  writeMember(out, "displayName", status.displayName);
  writeMember(out, "executionModel", status.executionModel);
  writeMember(out, "harness", status.harness);
  writeMember(out, "scope", status.scope);
  writeOptionalMember(out, "skillPath", status.skillPath);
  flagMember(out, "supportedInScope", status.supportedInScope);
  out.endObject();
}

void writeJson(JsonWriter& out, const StatusReport& report) {
  out.beginObject();
  listMember(out, "harnesses", report.harnesses);
  writeMember(out, "resolvedCommand", report.resolvedCommand);
  writeMember(out, "scope", report.scope);
  writeMember(out, "version", report.version);
  out.endObject();
}

void writeJson(JsonWriter& out, const ExportReport& report) {
  out.beginObject();
  listMember(out, "files", report.files);
  writeMember(out, "outputDirectory", report.outputDirectory);
  writeMember(out, "version", report.version);
  out.endObject();
}

void writeJson(JsonWriter& out, const HarnessInstallResult& result) {
  out.beginObject();
  writeMember(out, "displayName", result.displayName);
  writeMember(out, "executionModel", result.executionModel);
  listMember(out, "files", result.files);
  writeMember(out, "harness", result.harness);
  writeOptionalMember(out, "note", result.note);
  writeMember(out, "scope", result.scope);
  out.endObject();
}

void writeJson(JsonWriter& out, const InstallReport& report) {
  out.beginObject();
  flagMember(out, "dryRun", report.dryRun);
  writeMember(out, "resolvedCommand", report.resolvedCommand);
  listMember(out, "results", report.results);
  writeMember(out, "scope", report.scope);
  writeMember(out, "version", report.version);
  out.endObject();
}

FileChangeState fileChangeStateFromJson(JsonValue json, const JsonPath& path) {
  std::string text = readString(json, path);
  std::optional<FileChangeState> state = fileChangeStateFromRawValue(text);
  if (!state)
    throw foundation::JsonError::dataCorrupted("cannot read a file change state from '" + text + "'", path.text());
  return *state;
}

FileOperation fileOperationFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kOperationKeys> members(json, path);
  return {members.read("path", readString), members.read("state", fileChangeStateFromJson)};
}

HarnessStatus harnessStatusFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kPluginRecordsStatusKeys> members(json, path);
  HarnessStatus status;
  status.harness = members.read("harness", readString);
  status.displayName = members.read("displayName", readString);
  status.scope = members.read("scope", readString);
  status.supportedInScope = members.read("supportedInScope", readBool);
  status.executionModel = members.read("executionModel", readString);
  status.configured = members.read("configured", readBool);
  status.configPath = members.readOptional("configPath", readString);
  status.skillPath = members.readOptional("skillPath", readString);
  status.detail = members.read("detail", readString);
  return status;
}

StatusReport statusReportFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kStatusReportKeys> members(json, path);
  StatusReport report;
  report.version = members.read("version", readString);
  report.scope = members.read("scope", readString);
  report.resolvedCommand = members.read("resolvedCommand", readString);
  report.harnesses = members.read("harnesses", foundation::listReader<HarnessStatus>(harnessStatusFromJson));
  return report;
}

ExportReport exportReportFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kExportReportKeys> members(json, path);
  ExportReport report;
  report.version = members.read("version", readString);
  report.outputDirectory = members.read("outputDirectory", readString);
  report.files = members.read("files", foundation::listReader<FileOperation>(fileOperationFromJson));
  return report;
}

HarnessInstallResult harnessInstallResultFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kPluginRecordsResultKeys> members(json, path);
  HarnessInstallResult result;
  result.harness = members.read("harness", readString);
  result.displayName = members.read("displayName", readString);
  result.scope = members.read("scope", readString);
  result.executionModel = members.read("executionModel", readString);
  result.files = members.read("files", foundation::listReader<FileOperation>(fileOperationFromJson));
  result.note = members.readOptional("note", readString);
  return result;
}

InstallReport installReportFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kInstallReportKeys> members(json, path);
  InstallReport report;
  report.version = members.read("version", readString);
  report.scope = members.read("scope", readString);
  report.dryRun = members.read("dryRun", readBool);
  report.resolvedCommand = members.read("resolvedCommand", readString);
  report.results = members.read("results", foundation::listReader<HarnessInstallResult>(harnessInstallResultFromJson));
  return report;
}

}  // namespace quorbelui::cli
