#include "simulator/control/simulator_host_app.hpp"

#include <memory>

#include "flows/recording/flow_live_recording.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/main_loop.hpp"
#include "witness/capture/window_capture.hpp"
#include "witness/reading/ax_reader.hpp"
#include "witness/vision/tesseract_recognizer.hpp"

namespace quorbelui::cli {
namespace {

// What the bus seams share for the lifetime of the bindings.
struct SimulatorBus {
  std::filesystem::path folder = platform::accessibility::busFolderPath();
  platform::accessibility::BusElementSource source{folder};
  witness::AXReader reader{source};
  witness::WindowCapture capture{folder};
  witness::TesseractRecognizer recognizer;
  witness::VisionInspector vision{folder, recognizer};
  foundation::MainLoop loop;
};

std::optional<long> hostPid() {
  for (const FlowRecorder::RunningApplication& app : FlowRecorder::runningApplications())
    if (app.applicationId == SimulatorHostApp::applicationId) return app.pid;
  return std::nullopt;
}

std::optional<SimulatorHostApp::Window> titledWindow(const SimulatorBus& bus, long pid, const std::string& title) {
  std::vector<witness::WindowInfo> windows = bus.capture.windows(pid);
  for (std::size_t index = 0; index < windows.size(); ++index)
    if (windows[index].title == title) return SimulatorHostApp::Window{static_cast<long long>(index), windows[index]};
  return std::nullopt;
}

// The accessibility windows are read one after another until one carries the title.
std::optional<witness::SurfaceRead> readTitledWindow(SimulatorBus& bus, long pid, const std::string& title) {
  const std::size_t count = bus.capture.windows(pid).size();
  for (std::size_t index = 0; index < count; ++index) {
    try {
      witness::SurfaceRead read = bus.reader.readSurface(pid, witness::Surface::window(static_cast<long long>(index)));
      if (read.title == title) return read;
    } catch (const Error&) {
      // A window that cannot be read is not the device's.
    }
  }
  return std::nullopt;
}

}  // namespace

SimulatorHostApp SimulatorHostApp::onBus() {
  auto bus = std::make_shared<SimulatorBus>();
  SimulatorHostApp host;
  host.pid = hostPid;
  host.window = [bus](long pid, const std::string& title) { return titledWindow(*bus, pid, title); };
  host.readWindow = [bus](long pid, const std::string& title) { return readTitledWindow(*bus, pid, title); };
  host.act = [bus](const witness::VisionInspector::ActRequest& request) { bus->vision.act(request, bus->loop); };
  return host;
}

SimulatorRecognizer standardSimulatorRecognizer() {
  auto bus = std::make_shared<SimulatorBus>();
  return [bus](const std::filesystem::path& image) { return bus->vision.recognize(image, true); };
}

}  // namespace quorbelui::cli
