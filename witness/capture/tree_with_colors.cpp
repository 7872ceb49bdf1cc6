// The accessibility tree of a window with the colours sampled from its capture.

#include <cmath>

#include "kernel/pixels/color_sampler.hpp"
#include "platform/foundation/number_text.hpp"
#include "witness/capture/window_capture.hpp"

namespace quorbelui::witness {
namespace {

constexpr std::string_view kNotAWindow = " is not a window; colours need a window";

// "(x, y, width, height)" with each number as a platform double.
std::string frameText(const Rect& frame) {
  using foundation::platformDescription;
  return "(" + platformDescription(frame.x) + ", " + platformDescription(frame.y) + ", " +
         platformDescription(std::fabs(frame.width)) + ", " + platformDescription(std::fabs(frame.height)) + ")";
}

bool withinOnePoint(double a, double b) { return std::fabs(a - b) < 1; }

}  // namespace

const WindowInfo* WindowCapture::windowMatching(const Rect& frame, const std::vector<WindowInfo>& windows) {
  for (const WindowInfo& window : windows)
    if (withinOnePoint(window.x, frame.x) && withinOnePoint(window.y, frame.y) &&
        withinOnePoint(window.width, std::fabs(frame.width)) && withinOnePoint(window.height, std::fabs(frame.height)))
      return &window;
  return nullptr;
}

SemanticNode WindowCapture::readTreeWithColors(AXReader& reader, long pid, const Surface& surface,
                                               const std::filesystem::path& scratch) const {
  SurfaceRead read = reader.readSurface(pid, surface);
  if (!read.windowFrame) throw Failure::noMatchingWindow(surface.description() + std::string(kNotAWindow));
  std::vector<WindowInfo> listed = windows(pid);
  const WindowInfo* window = windowMatching(*read.windowFrame, listed);
  if (window == nullptr)
    throw Failure::noMatchingWindow("AX frame " + frameText(*read.windowFrame) + " against " +
                                    std::to_string(listed.size()) + " on-screen window(s)");
  Capture captured = capture(
      *window, scratch, [this] { return isTrusted(); }, foundation::kPrivateFileMode);
  if (lacksWindowContent(captured.raster)) throw Failure::captureLacksWindow();
  ColorSampler::annotateInPlace(read.tree, captured.raster, captured.scale, read.anchorOrigin.x - window->x,
                                read.anchorOrigin.y - window->y, std::nullopt);
  return std::move(read.tree);
}

}  // namespace quorbelui::witness
