#include "simulator/tests/programs/sim_standin/simulator_app.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <unistd.h>

#include "simulator/tests/programs/sim_standin/device_window_content.hpp"
#include "simulator/tests/programs/sim_standin/standin_error.hpp"
#include "platform/accessibility/shell/application.hpp"
#include "platform/accessibility/shell/host_lifeline.hpp"

namespace quorbelui::sim_standin {
namespace {

namespace ax = platform::accessibility;

// How often the app looks for changes of devices.json made by other calls.
constexpr std::chrono::milliseconds kStatePoll{100};
// An upper bound on the app's life, so that a forgotten one still ends.
constexpr double kLifetimeSeconds = 3600;
constexpr double kMaxWindowScale = 4;
// Gap between windows and from the display's edges, in points.
constexpr double kWindowGap = 20;
constexpr double kWindowTop = 60;

double readWindowScale(const std::vector<std::string>& arguments) {
  double scale = kDefaultWindowScale;
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    if (arguments[i] != "--window-scale" || i + 1 >= arguments.size())
      throw StandinError::usage("sim_standin app [--window-scale S]");
    const std::string& text = arguments[++i];
    char* end = nullptr;
    scale = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(scale) || scale <= 0 || scale > kMaxWindowScale)
      throw StandinError::invalidValue("window scale (above 0, at most 4)", text);
  }
  return scale;
}

class SimulatorApp {
 public:
  SimulatorApp(ax::Application& app, DeviceStore store, double scale)
      : app_(app), store_(std::move(store)), scale_(scale) {}

  // Opens windows for the booted devices and shows every change of the state.
  void follow() {
    DeviceState state;
    try {
      state = store_.load();
    } catch (const std::exception& error) {
      // A broken state file is read again at the next poll; its error is told once.
      if (error.what() != lastError_) std::fprintf(stderr, "sim_standin app: %s\n", error.what());
      lastError_ = error.what();
      return;
    }
    lastError_.clear();
    double x = kWindowGap;
    for (const DeviceRecord& device : state.devices) {
      auto open = windows_.find(device.udid);
      if (open != windows_.end()) {
        open->second->show(device);
      } else if (device.isBooted()) {
        auto content = std::make_unique<DeviceWindowContent>(device, scale_, store_);
        windows_[device.udid] = content.get();
        ax::WindowOptions options;
        options.title = device.name;
        options.contentSize = {device.pointWidth * scale_, device.pointHeight * scale_};
        options.origin = {x, kWindowTop};
        app_.addWindow(std::move(options), std::move(content));
      }
      x += device.pointWidth * scale_ + kWindowGap;
    }
  }

 private:
  ax::Application& app_;
  DeviceStore store_;
  double scale_;
  std::map<std::string, DeviceWindowContent*> windows_;
  std::string lastError_;
};

}  // namespace

int runSimulatorApp(const std::vector<std::string>& arguments) {
  ax::Application app({"Simulator", kSimulatorAppID}, arguments);
  double scale = readWindowScale(app.arguments());
  SimulatorApp simulator(app, DeviceStore(StandinHome::fromEnvironment()), scale);
  simulator.follow();
  foundation::MainLoop& loop = foundation::MainLoop::main();
  loop.scheduleTimer(kStatePoll, [&simulator] { simulator.follow(); }, kStatePoll);
  auto lifeline = ax::HostLifeline::install(static_cast<std::int32_t>(::getppid()), kLifetimeSeconds,
                                            [&loop, &app] { loop.post([&app] { app.quit(0); }); });
  return app.run(std::nullopt, [] {
    std::printf("SIM-APP-READY %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
  });
}

}  // namespace quorbelui::sim_standin
