#include "simulator/tests/programs/sim_standin/device_record.hpp"

#include <array>

namespace quorbelui::sim_standin {
namespace {

using foundation::JsonPath;
using foundation::JsonValue;

constexpr std::string_view kIOSRuntime = "com.apple.CoreSimulator.SimRuntime.iOS-17-5";
constexpr std::string_view kVisionRuntime = "com.apple.CoreSimulator.SimRuntime.xrOS-1-2";

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kInstalledApps{{
    {kSettingsApp, "Settings"},
    {kBrowserApp, "Browser"},
}};

constexpr foundation::JsonKeys kDeviceKeys{"appearance",  "contentSize", "foreground", "lastURL",
                                           "name",        "pointHeight", "pointWidth", "runtime",
                                           "scale",       "scrollFraction", "signedIn", "state",
                                           "udid"};
constexpr foundation::JsonKeys kStateKeys{"devices"};

DeviceRecord seed(std::string_view udid, std::string_view name, std::string_view runtime, double width,
                  double height, double scale, std::string_view state) {
  DeviceRecord device;
  device.udid = udid;
  device.name = name;
  device.runtime = runtime;
  device.pointWidth = width;
  device.pointHeight = height;
  device.scale = scale;
  device.state = state;
  return device;
}

DeviceRecord deviceFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kDeviceKeys> members(json, path);
  DeviceRecord device;
  device.udid = members.read("udid", foundation::readString);
  device.name = members.read("name", foundation::readString);
  device.runtime = members.read("runtime", foundation::readString);
  device.state = members.read("state", foundation::readString);
  device.pointWidth = members.read("pointWidth", foundation::readDouble);
  device.pointHeight = members.read("pointHeight", foundation::readDouble);
  device.scale = members.read("scale", foundation::readDouble);
  device.appearance = members.read("appearance", foundation::readString);
  device.contentSize = members.read("contentSize", foundation::readString);
  device.foreground = members.read("foreground", foundation::readString);
  device.signedIn = members.read("signedIn", foundation::readBool);
  device.lastURL = members.read("lastURL", foundation::readString);
  device.scrollFraction = members.read("scrollFraction", foundation::readDouble);
  return device;
}

}  // namespace

DeviceState seededState() {
  return {{
      seed("8C6F3E52-1D4B-4A7E-9F20-3B5D7A9C1E01", "iPhone 15 Pro", kIOSRuntime, 393, 852, 3, kBooted),
      seed("2B9D4F61-7E3A-4C85-A1D6-5F8E0B2C4D02", "iPad Air 11-inch", kIOSRuntime, 820, 1180, 2, kShutdown),
      seed("E4A7C903-5B6D-4F18-8E2A-9D1C3B5F7A03", "Apple Vision Pro", kVisionRuntime, 1280, 720, 2, kShutdown),
  }};
}

std::optional<std::string_view> installedAppName(std::string_view bundleID) {
  for (const auto& [id, name] : kInstalledApps)
    if (id == bundleID) return name;
  return std::nullopt;
}

std::vector<std::pair<std::string_view, std::string_view>> installedApps() {
  return {kInstalledApps.begin(), kInstalledApps.end()};
}

// Keys in byte order.
void writeJson(foundation::JsonWriter& out, const DeviceRecord& device) {
  out.beginObject();
  out.key("appearance");
  out.string(device.appearance);
  out.key("contentSize");
  out.string(device.contentSize);
  out.key("foreground");
  out.string(device.foreground);
  out.key("lastURL");
  out.string(device.lastURL);
  out.key("name");
  out.string(device.name);
  out.key("pointHeight");
  out.number(device.pointHeight);
  out.key("pointWidth");
  out.number(device.pointWidth);
  out.key("runtime");
  out.string(device.runtime);
  out.key("scale");
  out.number(device.scale);
  out.key("scrollFraction");
  out.number(device.scrollFraction);
  out.key("signedIn");
  out.boolean(device.signedIn);
  out.key("state");
  out.string(device.state);
  out.key("udid");
  out.string(device.udid);
  out.endObject();
}

void writeJson(foundation::JsonWriter& out, const DeviceState& state) {
  out.beginObject();
  out.key("devices");
  foundation::writeJsonList(out, state.devices);
  out.endObject();
}

DeviceState deviceStateFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kStateKeys> members(json, path);
  return {members.read("devices", foundation::listReader<DeviceRecord>(deviceFromJson))};
}

}  // namespace quorbelui::sim_standin
