#pragma once
// The stand-in Simulator application: on the accessibility bus under the
// application id "com.apple.iphonesimulator", one window per booted device,
// titled with the device's name, whose content below the title bar is the
// device's screen at the window scale (device points times --window-scale,
// 0.5 by default). It follows devices.json as other calls change it, opens a
// window for each device that boots, and prints "SIM-APP-READY <pid>" once
// it serves the bus. It ends on SIGTERM or when its parent process goes.

#include <string>
#include <vector>

namespace quorbelui::sim_standin {

inline constexpr const char* kSimulatorAppID = "com.apple.iphonesimulator";
inline constexpr double kDefaultWindowScale = 0.5;

// `arguments`: the program's name, "app", then the options. Returns the exit status.
int runSimulatorApp(const std::vector<std::string>& arguments);

}  // namespace quorbelui::sim_standin
