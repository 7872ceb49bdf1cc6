#pragma once
// One operation on a running application, as the live command, the daemon
// and the MCP tools ask for it: the target, the surface, and the fields each
// operation reads.

#include <cstdint>
#include <optional>
#include <string>

#include "live/runtime/live_target.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct LiveRequest {
  std::optional<std::int32_t> pid;
  std::optional<std::string> app;
  std::string surface = "window:0";
  std::optional<std::string> path;
  std::optional<std::string> action;
  std::optional<std::string> value;
  std::optional<std::string> expectText;
  double timeout = 5.0;
  std::optional<std::string> detail;
  std::optional<std::int64_t> maxFindings;
  std::optional<std::string> target;
  std::optional<std::string> navigate;
  std::optional<std::string> navigateSurface;
  std::optional<std::string> outputPath;
  std::optional<std::string> baselinePath;
  std::optional<std::string> targetText;
  std::optional<bool> includeRectangles;
  std::optional<bool> activate;
  std::optional<std::string> script;
  std::optional<std::string> language;
  std::optional<bool> allowMenuActivate;

  // The checks every targeted operation shares, in order: timeout, pid,
  // expected text, detail, max findings, the target's own, then "all".
  // Throws LiveRuntimeFailure or LiveTargetProblem.
  LiveTarget validatedTarget() const;

  friend bool operator==(const LiveRequest&, const LiveRequest&) = default;
};

// "surface" and "timeout" always, the rest only when present; keys sorted.
void writeJson(foundation::JsonWriter& out, const LiveRequest& request);
// Needs "surface" and "timeout"; null reads as absent, unknown keys are
// ignored, a wrong type fails the read.
LiveRequest liveRequestFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
