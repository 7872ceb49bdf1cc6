#pragma once
// One simulated device as the stand-in keeps it in devices.json: identity,
// screen geometry, boot state, the UI settings and what its foreground
// application shows. `DeviceState` is the whole file: the devices in seed
// order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::sim_standin {

inline constexpr std::string_view kBooted = "Booted";
inline constexpr std::string_view kShutdown = "Shutdown";

inline constexpr std::string_view kSettingsApp = "dev.quorbelui.sim.settings";
inline constexpr std::string_view kBrowserApp = "dev.quorbelui.sim.browser";

struct DeviceRecord {
  std::string udid;
  std::string name;
  std::string runtime;
  std::string state{kShutdown};
  double pointWidth = 0;
  double pointHeight = 0;
  double scale = 1;
  std::string appearance = "light";
  std::string contentSize = "large";
  // The bundle identifier of the application in front; empty for the home screen.
  std::string foreground;
  bool signedIn = false;
  std::string lastURL;
  // How far the foreground screen is scrolled: 0 at the top, 1 at the end.
  double scrollFraction = 0;

  bool isBooted() const { return state == kBooted; }
  friend bool operator==(const DeviceRecord&, const DeviceRecord&) = default;
};

struct DeviceState {
  std::vector<DeviceRecord> devices;
  friend bool operator==(const DeviceState&, const DeviceState&) = default;
};

// The three devices a fresh home starts with; only the phone is booted.
DeviceState seededState();

// The name shown on the home screen for an installed application; none when it is not installed.
std::optional<std::string_view> installedAppName(std::string_view bundleID);
// Installed applications in home screen order: bundle identifier and name.
std::vector<std::pair<std::string_view, std::string_view>> installedApps();

void writeJson(foundation::JsonWriter& out, const DeviceRecord& device);
void writeJson(foundation::JsonWriter& out, const DeviceState& state);
DeviceState deviceStateFromJson(foundation::JsonValue json, const foundation::JsonPath& path);

}  // namespace quorbelui::sim_standin
