#pragma once
// The seams through which the live commands reach running applications:
// reading and acting on their accessibility surfaces, capturing their
// windows, and launching and ending fresh instances. `standard()` binds them
// to the accessibility bus; nothing else in the live commands touches it.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/error.hpp"
#include "platform/foundation/main_loop.hpp"
#include "witness/acting/ax_action.hpp"
#include "witness/capture/live_capture_report.hpp"
#include "witness/capture/window_capture.hpp"
#include "witness/reading/surface.hpp"
#include "witness/reading/surface_read.hpp"
#include "witness/scripting/apple_script_runner.hpp"
#include "witness/scripting/live_script_report.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::cli {

// A wait of a live operation stopped by its request's cancellation.
class LiveWaitCancelled : public Error {
 public:
  LiveWaitCancelled() : Error("the live operation was cancelled while it waited") {}
};

struct LiveServices {
  using Surface = witness::Surface;

  // AXReader
  std::function<witness::SurfaceRead(long pid, const Surface&)> readSurface;
  std::function<std::vector<witness::SurfaceTree>(long pid)> readAllSurfaces;
  std::function<void(long pid, std::string_view path, const Surface&)> pressPath;
  std::function<void(long pid, std::string_view name, const Surface&)> pressNamed;
  std::function<void(long pid, std::string_view path, const Surface&, const witness::AXAction&)> act;
  // WindowCapture: a surface's tree with sampled colours (the capture goes to
  // the scratch file), and one window of the pid's written to a PNG.
  std::function<SemanticNode(long pid, const Surface&, const std::filesystem::path& scratch)> readTreeWithColors;
  std::function<witness::WindowCapture::Capture(long pid, long long windowIndex, const std::filesystem::path& to)>
      capture;
  // AppLauncher: the new pid once `surface` reads; ends what it started on failure.
  std::function<long(const std::filesystem::path& application, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment, const Surface& surface, double timeout,
                     foundation::CancellationToken token)>
      launch;
  std::function<void(long pid)> terminate;
  // VisionInspector: a kept capture with its comparison, the recognised tree
  // of a window, and input on recognised text.
  std::function<witness::LiveCaptureReport(long pid, long long windowIndex,
                                           const std::optional<std::string>& outputPath,
                                           const std::optional<std::string>& baselinePath)>
      captureReport;
  std::function<SemanticNode(long pid, long long windowIndex, bool includeRectangles)> visionInspect;
  std::function<witness::VisionInspector::ActOutcome(const witness::VisionInspector::ActRequest& request,
                                                     foundation::CancellationToken token)>
      visionAct;
  // AppleScriptRunner, with the environment of this process.
  std::function<witness::LiveScriptReport(const std::string& script, const std::string& language,
                                          std::optional<std::int32_t> pid, bool allowMenuActivate, double timeout)>
      runScript;
  // The clock of every wait: `sleep` returns after the duration, or throws
  // LiveWaitCancelled once `token` is stopped.
  std::function<foundation::LoopTime()> now;
  std::function<void(foundation::LoopDuration duration, foundation::CancellationToken token)> sleep;
  // Whether a SIGINT or SIGTERM has begun to wind the command down: what it
  // read or failed since then is no result. Unset reads as never.
  std::function<bool()> windingDown;

  // The environment variable naming the OS script interpreter in place of
  // the system's; the runner strips it from the script's environment.
  static constexpr std::string_view scriptInterpreterKey = "QUORBELUI_OS_SCRIPT_INTERPRETER";

  // Bound to the bus of this session. A SIGINT or SIGTERM while a launched
  // instance runs ends that instance before the process exits (130 or 143).
  static LiveServices standard();
  // The script runner's options for `environment`: the interpreter it names
  // under `scriptInterpreterKey` when not empty, else the system's.
  static witness::AppleScriptRunner::Options scriptRunnerOptions(const std::map<std::string, std::string>& environment);
};

}  // namespace quorbelui::cli
