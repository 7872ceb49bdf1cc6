// The capture stage of a render: a screenshot through the control tool,
// read by text recognition into a tree in device points, fused with the
// Simulator window's accessibility tree when that window can be read.

#include <stdlib.h>

#include "simulator/control/simulator_runtime.hpp"
#include "simulator/control/simulator_tree.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/png_codec.hpp"
#include "platform/foundation/random_id.hpp"
#include "witness/capture/window_capture.hpp"

namespace quorbelui::cli::SimulatorRuntime {
namespace {

namespace simulator_capture_texts {
constexpr std::string_view kFolderPattern = "quorbelui-sim-XXXXXX";
constexpr std::string_view kFilePrefix = "quorbelui-sim-";
constexpr std::string_view kFileSuffix = ".png";
constexpr std::string_view kExit = "exit ";
constexpr std::string_view kNoFolder = "no private temporary folder";
constexpr std::string_view kNotRunning = "Simulator.app is not running; open Simulator.app to dispatch pointer events";
}  // namespace simulator_capture_texts

// A folder only this user may enter, removed with everything in it when the value goes.
class CaptureFolder {
 public:
  CaptureFolder() {
    std::error_code ignored;
    std::string pattern =
        (std::filesystem::temp_directory_path(ignored) / simulator_capture_texts::kFolderPattern).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw Failure::screenshotFailed(std::string(simulator_capture_texts::kNoFolder));
    folder_ = pattern;
  }
  ~CaptureFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  CaptureFolder(const CaptureFolder&) = delete;
  CaptureFolder& operator=(const CaptureFolder&) = delete;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Decoded with the one limit that captures and recognition share; a larger
// capture is a failed screenshot that says so.
PixelRaster decodeCapture(const std::filesystem::path& file) {
  try {
    return witness::WindowCapture::decode(file);
  } catch (const witness::WindowCaptureFailure& failure) {
    if (failure.errorCase() == witness::WindowCaptureFailure::Case::imageTooLarge)
      throw Failure::screenshotFailed(failure.what());
    throw;
  }
}

// The accessibility tree of the device's window in device points; none when
// the application, the window or its tree is not there.
std::optional<SemanticNode> deviceAccessibilityTree(const SimulatorHostApp& host, const SimulatorDevice& device,
                                                    double devicePointWidth) {
  try {
    std::optional<long> pid = host.pid();
    if (!pid) return std::nullopt;
    std::optional<witness::SurfaceRead> read = host.readWindow(*pid, device.name);
    if (!read) return std::nullopt;
    const double windowWidth = read->windowFrame ? read->windowFrame->width : read->tree.frame.width;
    if (!(windowWidth > 0 && devicePointWidth > 0)) return std::nullopt;
    return inDevicePoints(read->tree, windowWidth / devicePointWidth);
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

long simulatorApplicationPID(const SimulatorHostApp& host) {
  std::optional<long> pid = host.pid();
  if (!pid) throw Failure::invalidAction(std::string(simulator_capture_texts::kNotRunning));
  return *pid;
}

SemanticNode captureTree(const Context& context, const SimulatorDevice& device) {
  CaptureFolder scratch;
  const std::filesystem::path file =
      scratch.folder() / (std::string(simulator_capture_texts::kFilePrefix) + foundation::randomUuid() +
                          std::string(simulator_capture_texts::kFileSuffix));
  BoundedCommand::Result result =
      context.tool.run({"io", device.udid, "screenshot", "--type=png", file.string()}, context.tool.timing.screenshotLimit);
  std::error_code ignored;
  if (result.code != 0 || !std::filesystem::exists(file, ignored))
    throw Failure::screenshotFailed(SimulatorTool::failureDetail(result, simulator_capture_texts::kExit));
  const PixelRaster raster = decodeCapture(file);
  if (witness::WindowCapture::lacksWindowContent(raster)) throw Failure::captureLacksContent(device.name);
  SemanticNode tree = assembleSemanticTree(device, raster, withoutGlyphRectangles(context.recognize(file)), std::nullopt);
  return fuseAXAndOCR(tree, deviceAccessibilityTree(context.host, device, tree.frame.width));
}

}  // namespace quorbelui::cli::SimulatorRuntime
