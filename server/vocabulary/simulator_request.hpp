#pragma once
// The arguments of one simulator operation, carried in the `simulator` field
// of a daemon request.
//
// JSON form: every key optional (missing or null reads as absent), the
// coordinates numbers, the rest strings; absent fields are left out.

#include <optional>
#include <string>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct SimulatorRequest {
  std::optional<std::string> device = std::nullopt;
  std::optional<std::string> bundleId = std::nullopt;
  std::optional<std::string> appearance = std::nullopt;
  std::optional<std::string> contentSize = std::nullopt;
  std::optional<std::string> expectText = std::nullopt;
  std::optional<std::string> action = std::nullopt;
  std::optional<std::string> value = std::nullopt;
  std::optional<double> x = std::nullopt;
  std::optional<double> y = std::nullopt;
  std::optional<double> endX = std::nullopt;
  std::optional<double> endY = std::nullopt;

  friend bool operator==(const SimulatorRequest&, const SimulatorRequest&) = default;
};

void writeJson(foundation::JsonWriter& out, const SimulatorRequest& request);
SimulatorRequest simulatorRequestFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
