#pragma once
// Every limit and wait of the simulator runtime in one place, so that tests
// can run it with shorter ones.

#include <chrono>
#include <cstdint>

namespace quorbelui::cli {

struct SimulatorTiming {
  // Limits of the control tool's runs, in seconds.
  double listLimit = 20;
  double launchLimit = 30;
  double screenshotLimit = 25;
  double interfaceLimit = 15;  // appearance and content size
  double openURLLimit = 15;
  // Bytes the tool may write before its run is refused.
  std::int64_t maxOutputBytes = 8388608;
  // Pauses for the simulator to catch up.
  std::chrono::milliseconds afterLaunch{250};
  std::chrono::milliseconds afterConfigure{150};
  std::chrono::milliseconds afterAction{250};
  std::chrono::milliseconds afterOpenURL{250};
  // How long a pointer action watches the Simulator window, in seconds.
  double pointerTimeout = 5;
};

}  // namespace quorbelui::cli
