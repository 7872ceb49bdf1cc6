#pragma once
// One booted simulator as the control tool lists it, its platform family, the
// reading of the tool's device list and the choice of one device for a query.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct SimulatorDevice {
  std::string udid;
  std::string name;
  std::string state;
  std::string runtime;
  bool isAvailable = true;

  // "visionOS", "iPadOS", "tvOS", "watchOS" or "iOS", from the runtime and name.
  std::string platformFamily() const;

  friend bool operator==(const SimulatorDevice&, const SimulatorDevice&) = default;
};

// The booted devices as a list prints them: {"devices":[...]}.
struct SimulatorDeviceList {
  std::vector<SimulatorDevice> devices;
};

// All five keys, in byte order.
void writeJson(foundation::JsonWriter& out, const SimulatorDevice& device);
void writeJson(foundation::JsonWriter& out, const SimulatorDeviceList& list);
// All five keys required.
SimulatorDevice simulatorDeviceFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

namespace SimulatorRuntime {

// The available devices whose state is "Booted" in any letter case, ordered
// by runtime, name and UDID. Output that does not decode as a device list
// throws Failure::simctlUnavailable.
std::vector<SimulatorDevice> parseBootedDevices(std::string_view output);

// The first device for an empty or "booted" query, else the first whose
// UDID equals the query ignoring case, else the first whose name, runtime
// or family contains it ignoring case. Throws Failure::noBootedSimulator.
SimulatorDevice selectDevice(const std::optional<std::string>& query, const std::vector<SimulatorDevice>& devices);

}  // namespace SimulatorRuntime
}  // namespace quorbelui::cli
