#pragma once
// Pictures of one window of a running application, never of the whole
// screen: the process's on-screen windows, one window drawn by its owner over
// the bus and kept as a PNG, decoding, and the test whether a picture holds
// any window content. Also the accessibility tree of a window with colours
// sampled from its capture.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kernel/pixels/pixel_raster.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/file_io.hpp"
#include "witness/capture/window_capture_failure.hpp"
#include "witness/capture/window_info.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {

class WindowCapture {
 public:
  using Failure = WindowCaptureFailure;

  struct Capture {
    WindowInfo window;
    // RGBA, colour premultiplied by alpha.
    PixelRaster raster;
    // Pixels a point: the raster's width over the window's, 1 when the window has no width.
    double scale = 1;
    std::string path;
  };

  // How long the owning application has to draw a window.
  static constexpr std::chrono::seconds captureDeadline{10};
  // The largest side a decoded image may have, captured or recognised: one limit for both.
  static constexpr std::uint32_t maximumSide = 8192;
  // The largest image file read.
  static constexpr std::size_t maximumFileBytes = std::size_t(1) << 28;

  // Windows of the applications serving the bus of `folder`.
  explicit WindowCapture(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Whether this process may capture: the bus folder is trusted.
  bool isTrusted() const;
  // The pid's layer-0 on-screen windows, front to back; empty when it cannot be asked.
  std::vector<WindowInfo> windows(long pid) const;
  // The window at `index` of windows(pid); fails when capture is not permitted
  // (isTrusted()) or there is no such window.
  WindowInfo window(long pid, long long index) const;
  // The window at `index` of windows(pid), preflight isTrusted().
  Capture capture(long pid, long long index, const std::filesystem::path& to) const;
  // Asks `preflight` first; then the window's owner draws it within 10 s and
  // the PNG is written atomically to `to` with `mode`; `to` must be a regular
  // file or nothing.
  Capture capture(const WindowInfo& window, const std::filesystem::path& to, const std::function<bool()>& preflight,
                  mode_t mode = foundation::kPublicFileMode) const;

  // A PNG file as a raster with premultiplied colour; imageTooLarge beyond maximumSide.
  static PixelRaster decode(const std::filesystem::path& path);
  // True for at most one pixel or for a single colour (alpha included).
  static bool lacksWindowContent(const PixelRaster& raster);

  // The surface's tree with "color.*" sampled from a capture of the window
  // that holds it; the capture is written to `scratch`, readable by its owner
  // only, and left there.
  SemanticNode readTreeWithColors(AXReader& reader, long pid, const Surface& surface,
                                  const std::filesystem::path& scratch) const;
  // The first window whose bounds differ from the frame by less than 1 point in each number.
  static const WindowInfo* windowMatching(const Rect& frame, const std::vector<WindowInfo>& windows);

 private:
  std::filesystem::path folder_;
};

}  // namespace quorbelui::witness
