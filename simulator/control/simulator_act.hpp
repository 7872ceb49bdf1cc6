#pragma once
// One action on a booted simulator with what it changed: a render before, the
// action (pointer input into the device's Simulator window, or the control
// tool), a pause, a render after, the delta between the two and the
// judgement of the after tree.

#include <optional>
#include <string>

#include "simulator/control/simulator_runtime.hpp"
#include "engine/wire/compact_delta.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct SimulatorActResult {
  SimulatorDevice device;
  std::string action;  // the raw value
  CompactDelta delta;
  Quorbel quorbel;
};

// All four keys, in byte order.
void writeJson(foundation::JsonWriter& out, const SimulatorActResult& result);
SimulatorActResult simulatorActResultFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

namespace SimulatorRuntime {

// Pointer coordinates are device points; they reach the Simulator window
// scaled by its width over the device's width in points, below whatever the
// window shows above the device's screen.
struct ActArguments {
  std::optional<std::string> deviceQuery = std::nullopt;
  std::optional<std::string> bundleID = std::nullopt;
  SimulatorAction action = SimulatorAction::tap;
  std::optional<std::string> value = std::nullopt;
  std::optional<double> x = std::nullopt;
  std::optional<double> y = std::nullopt;
  std::optional<double> endX = std::nullopt;
  std::optional<double> endY = std::nullopt;
  std::optional<std::string> expectText = std::nullopt;
};

SimulatorActResult act(const Context& context, const ActArguments& arguments);

// Opens the trimmed URL, which needs a scheme, on the device; then pauses.
void openURL(const Context& context, const std::string& udid, const std::string& urlString);

}  // namespace SimulatorRuntime
}  // namespace quorbelui::cli
