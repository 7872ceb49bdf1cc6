#pragma once
// The Simulator application on the accessibility bus: the application whose
// hello names the id "com.apple.iphonesimulator". It shows one window per
// booted device, titled with the device's name. Through it the runtime reads
// a device's accessibility tree and delivers pointer input. The seams are
// functions so that tests can stand in for the bus.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "witness/capture/window_info.hpp"
#include "witness/reading/surface_read.hpp"
#include "witness/vision/recognized_observation.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::cli {

struct SimulatorHostApp {
  static constexpr std::string_view applicationId = "com.apple.iphonesimulator";

  // A window of the application as the window list has it, and its place there.
  struct Window {
    long long index = 0;
    witness::WindowInfo info;
  };

  // The running application's pid; none when no application on the bus has the id.
  std::function<std::optional<long>()> pid;
  // Its on-screen window with exactly this title.
  std::function<std::optional<Window>(long pid, const std::string& title)> window;
  // The accessibility tree of its window with exactly this title.
  std::function<std::optional<witness::SurfaceRead>(long pid, const std::string& title)> readWindow;
  // One pointer input through text recognition's act; its outcome is not used.
  std::function<void(const witness::VisionInspector::ActRequest& request)> act;

  // Bound to the bus of this session.
  static SimulatorHostApp onBus();
};

// Text recognition of a capture file, rectangles included.
using SimulatorRecognizer = std::function<std::vector<witness::RecognizedObservation>(const std::filesystem::path&)>;

// Tesseract's reading of a file, as text recognition assembles it.
SimulatorRecognizer standardSimulatorRecognizer();

}  // namespace quorbelui::cli
