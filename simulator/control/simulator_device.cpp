#include "simulator/control/simulator_device.hpp"

#include <algorithm>
#include <tuple>

#include "simulator/control/simulator_failure.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonPath;
using foundation::JsonValue;
using foundation::readBool;
using foundation::readString;

namespace simulator_device_texts {
constexpr std::string_view kBooted = "booted";
constexpr std::string_view kDecodeStart = "could not decode simctl JSON (";
constexpr std::string_view kDecodeEnd = ")";
}  // namespace simulator_device_texts

constexpr foundation::JsonKeys kDeviceKeys{"udid", "name", "state", "runtime", "isAvailable"};
constexpr foundation::JsonKeys kPayloadKeys{"devices"};
constexpr foundation::JsonKeys kSimulatorEntryKeys{"udid", "name", "state", "isAvailable"};

bool contains(std::string_view text, std::string_view part) {
  return witness::VisionInspector::containsIgnoringCase(std::string(text), std::string(part));
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return foundation::toLowerCase(a) == foundation::toLowerCase(b);
}

// Entries of one runtime that are booted and not marked unavailable.
void appendBooted(std::string_view runtime, JsonValue entries, const JsonPath& path,
                  std::vector<SimulatorDevice>& devices) {
  std::size_t index = 0;
  for (JsonValue entry : foundation::readArray(entries, path)) {
    const JsonPath at = path.index(index++);
    foundation::JsonMembers<kSimulatorEntryKeys> members(entry, at);
    SimulatorDevice device{members.read("udid", readString), members.read("name", readString),
                           members.read("state", readString), std::string(runtime), true};
    std::optional<bool> available = members.readOptional("isAvailable", readBool);
    if (available.value_or(true) && equalIgnoringCase(device.state, simulator_device_texts::kBooted))
      devices.push_back(std::move(device));
  }
}

}  // namespace

std::string SimulatorDevice::platformFamily() const {
  if (contains(runtime, "xrOS") || contains(runtime, "visionOS") || contains(name, "Vision")) return "visionOS";
  if (contains(name, "iPad")) return "iPadOS";
  if (contains(runtime, "tvOS") || contains(name, "Apple TV")) return "tvOS";
  if (contains(runtime, "watchOS") || contains(name, "Watch")) return "watchOS";
  return "iOS";
}

void writeJson(foundation::JsonWriter& out, const SimulatorDevice& device) {
  out.beginObject();
  out.key("isAvailable");
  out.boolean(device.isAvailable);
  out.key("name");
  out.string(device.name);
  out.key("runtime");
  out.string(device.runtime);
  out.key("state");
  out.string(device.state);
  out.key("udid");
  out.string(device.udid);
  out.endObject();
}

void writeJson(foundation::JsonWriter& out, const SimulatorDeviceList& list) {
  out.beginObject();
  out.key("devices");
  out.beginArray();
  for (const SimulatorDevice& device : list.devices) writeJson(out, device);
  out.endArray();
  out.endObject();
}

SimulatorDevice simulatorDeviceFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kDeviceKeys> members(json, path);
  return {members.read("udid", readString), members.read("name", readString), members.read("state", readString),
          members.read("runtime", readString), members.read("isAvailable", readBool)};
}

namespace SimulatorRuntime {

std::vector<SimulatorDevice> parseBootedDevices(std::string_view output) {
  std::vector<SimulatorDevice> devices;
  try {
    foundation::JsonDocument document = foundation::parseJson(output);
    const JsonPath top;
    foundation::JsonMembers<kPayloadKeys> payload(document.root(), top);
    JsonValue runtimes = payload.require("devices");
    const JsonPath at = top.key("devices");
    for (auto [runtime, entries] : foundation::readObject(runtimes, at))
      appendBooted(runtime, JsonValue(entries), at.key(runtime), devices);
  } catch (const Error& error) {
    throw Failure::simctlUnavailable(std::string(simulator_device_texts::kDecodeStart) + error.what() +
                                     std::string(simulator_device_texts::kDecodeEnd));
  }
  std::sort(devices.begin(), devices.end(), [](const SimulatorDevice& a, const SimulatorDevice& b) {
    return std::tie(a.runtime, a.name, a.udid) < std::tie(b.runtime, b.name, b.udid);
  });
  return devices;
}

SimulatorDevice selectDevice(const std::optional<std::string>& query, const std::vector<SimulatorDevice>& devices) {
  const std::string wanted = foundation::trimWhitespace(query.value_or(std::string()));
  if (wanted.empty() || equalIgnoringCase(wanted, simulator_device_texts::kBooted)) {
    if (devices.empty()) throw Failure::noBootedSimulator(std::string(simulator_device_texts::kBooted));
    return devices.front();
  }
  for (const SimulatorDevice& device : devices)
    if (equalIgnoringCase(device.udid, wanted)) return device;
  for (const SimulatorDevice& device : devices)
    if (contains(device.name, wanted) || contains(device.runtime, wanted) || contains(device.platformFamily(), wanted))
      return device;
  throw Failure::noBootedSimulator(wanted);
}

}  // namespace SimulatorRuntime
}  // namespace quorbelui::cli
