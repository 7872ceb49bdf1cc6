#pragma once
// One response of the daemon: ok with an optional result, or not ok with a
// one-line reason; the request's id is copied back.

#include <optional>
#include <string>
#include <vector>

#include "server/vocabulary/daemon_result.hpp"

namespace quorbelui::cli {

struct DaemonResponse {
  bool ok = false;
  std::optional<std::string> id;
  std::optional<DaemonResult> result;
  std::optional<std::string> error;
  std::optional<std::vector<Finding>> findings;

  // A refusal or failure with its reason.
  static DaemonResponse failure(std::optional<std::string> id, std::string error) {
    return {false, std::move(id), std::nullopt, std::move(error), std::nullopt};
  }
};

void writeJson(foundation::JsonWriter& out, const DaemonResponse& response);
DaemonResponse daemonResponseFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
