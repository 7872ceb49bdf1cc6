#pragma once
// The arguments of one flow run, carried in the `flowRun` field of a daemon
// request: a flow file, inline flow JSON, or a scenario or
// URL with shorthand actions.
//
// JSON form: every key optional (missing or null reads as absent), "actions"
// an array of strings, the rest strings; absent fields are left out.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct FlowRunRequest {
  std::optional<std::string> specPath = std::nullopt;
  std::optional<std::string> specJSON = std::nullopt;
  std::optional<std::string> name = std::nullopt;
  std::optional<std::string> scenario = std::nullopt;
  std::optional<std::string> url = std::nullopt;
  std::optional<std::vector<std::string>> actions = std::nullopt;
  std::optional<std::string> expectText = std::nullopt;

  friend bool operator==(const FlowRunRequest&, const FlowRunRequest&) = default;
};

void writeJson(foundation::JsonWriter& out, const FlowRunRequest& request);
FlowRunRequest flowRunRequestFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
