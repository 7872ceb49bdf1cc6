#pragma once
// The arguments of a project-check run, carried in the `checkProject` field
// of a daemon request, and the result that run answers.
//
// JSON form of the request: every key optional (missing or null reads as
// absent), "matrix" a Boolean, the rest strings; absent fields are left out.
// The result always writes and needs all four keys.

#include <optional>
#include <string>

#include "project/checks/project_check_report.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct CheckProjectRequest {
  std::optional<std::string> root = std::nullopt;
  std::optional<std::string> filter = std::nullopt;
  std::optional<bool> matrix = std::nullopt;
  std::optional<std::string> matrixPreset = std::nullopt;
  std::optional<std::string> format = std::nullopt;

  friend bool operator==(const CheckProjectRequest&, const CheckProjectRequest&) = default;
};

struct CheckProjectMCPResult {
  std::string status;
  std::string format;  // lower case
  std::string output;  // the report in that format; empty when it could not be written
  ProjectCheckReport report;
};

void writeJson(foundation::JsonWriter& out, const CheckProjectRequest& request);
CheckProjectRequest checkProjectRequestFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});
void writeJson(foundation::JsonWriter& out, const CheckProjectMCPResult& result);
CheckProjectMCPResult checkProjectMCPResultFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
