#pragma once
// One request to the daemon and the action it may carry, with their JSON
// forms. Absent optional fields are left out when written; null reads as
// absent, a wrong type fails the whole read, unknown keys are ignored.

#include <optional>
#include <string>
#include <vector>

#include "server/vocabulary/check_project_request.hpp"
#include "server/vocabulary/daemon_action.hpp"
#include "server/vocabulary/flow_run_request.hpp"
#include "server/vocabulary/simulator_request.hpp"
#include "front_ends/web/web_request.hpp"
#include "live/runtime/live_request.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct DaemonRequest {
  std::string method = {};
  std::optional<std::string> scenario = std::nullopt;
  std::optional<bool> baseline = std::nullopt;
  std::optional<DaemonAction> action = std::nullopt;
  std::optional<bool> includeTree = std::nullopt;
  std::optional<std::string> nodePath = std::nullopt;
  std::optional<bool> crossValidate = std::nullopt;
  std::optional<bool> pixels = std::nullopt;
  std::optional<std::string> runner = std::nullopt;
  std::optional<std::string> subject = std::nullopt;
  std::optional<std::string> act = std::nullopt;
  std::optional<bool> denySystemAccess = std::nullopt;
  std::optional<LiveRequest> live = std::nullopt;
  std::optional<WebRequest> web = std::nullopt;
  std::optional<SimulatorRequest> simulator = std::nullopt;
  std::optional<FlowRunRequest> flowRun = std::nullopt;
  std::optional<CheckProjectRequest> checkProject = std::nullopt;
  std::optional<std::string> id = std::nullopt;

  bool operator==(const DaemonRequest&) const = default;
};

void writeJson(foundation::JsonWriter& out, const DaemonAction& action);
void writeJson(foundation::JsonWriter& out, const DaemonRequest& request);
DaemonAction daemonActionFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});
DaemonRequest daemonRequestFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
