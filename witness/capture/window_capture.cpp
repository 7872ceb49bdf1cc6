#include "witness/capture/window_capture.hpp"

#include "platform/accessibility/client/window_server.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/png_codec.hpp"

namespace quorbelui::witness {
namespace {

namespace ax = platform::accessibility;

// Connecting stays quick; drawing may take the owner up to the capture deadline.
ax::BusTimeouts captureTimeouts() {
  ax::BusTimeouts timeouts;
  timeouts.reply = WindowCapture::captureDeadline;
  return timeouts;
}

std::string captureFailureText(ax::AxError code, std::int64_t window) {
  if (code == ax::AxCode::cannotComplete) return WindowCaptureFailure::notAnswered(window);
  if (code == ax::AxCode::invalidElement) return WindowCaptureFailure::windowGone(window);
  return WindowCaptureFailure::notCaptured(window, code);
}

// A destination that exists must be a regular file: a folder or a link is never replaced.
void requireFileDestination(const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::symlink_status(to, error);
  if (error && status.type() != std::filesystem::file_type::not_found)
    throw WindowCaptureFailure::captureFailed(WindowCaptureFailure::notRegularFile(to.string()));
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw WindowCaptureFailure::captureFailed(WindowCaptureFailure::notRegularFile(to.string()));
}

}  // namespace

bool WindowCapture::isTrusted() const { return ax::isTrustedFolder(folder_); }

std::vector<WindowInfo> WindowCapture::windows(long pid) const {
  return onScreenWindows(pid, ax::WindowServer(folder_).windows(pid));
}

WindowInfo WindowCapture::window(long pid, long long index) const {
  std::vector<WindowInfo> listed = windows(pid);
  if (listed.empty()) throw Failure::noWindow(static_cast<std::int32_t>(pid));
  if (index < 0 || index >= static_cast<long long>(listed.size()))
    throw Failure::windowIndexOutOfRange(index, static_cast<long long>(listed.size()));
  return listed[static_cast<std::size_t>(index)];
}

WindowCapture::Capture WindowCapture::capture(long pid, long long index, const std::filesystem::path& to) const {
  return capture(window(pid, index), to, [this] { return isTrusted(); });
}

WindowCapture::Capture WindowCapture::capture(const WindowInfo& window, const std::filesystem::path& to,
                                              const std::function<bool()>& preflight) const {
  if (!preflight()) throw Failure::screenRecordingDenied();
  requireFileDestination(to);
  ax::AxResult<ax::WindowCapture> drawn = ax::WindowServer(folder_, captureTimeouts()).capture(window.ownerPID,
                                                                                             window.windowID);
  if (drawn.code == ax::AxCode::apiDisabled) throw Failure::screenRecordingDenied();
  if (!drawn.ok()) throw Failure::captureFailed(captureFailureText(drawn.code, window.windowID));
  platform::ui::RgbaRaster& pixels = drawn.value->pixels;
  foundation::writeFileAtomically(to, foundation::encodePng(pixels.width, pixels.height, pixels.samples));
  PixelRaster raster(pixels.width, pixels.height, std::move(pixels.samples));
  double scale = window.width > 0 ? static_cast<double>(raster.width()) / window.width : 1.0;
  return {window, std::move(raster), scale, to.string()};
}

PixelRaster WindowCapture::decode(const std::filesystem::path& path) {
  foundation::DecodedPng decoded;
  try {
    decoded = foundation::decodePng(foundation::readFile(path, maximumFileBytes), maximumSide);
  } catch (const Error&) {
    throw Failure::captureFailed(Failure::unreadableImage(path.string()));
  }
  return PixelRaster(decoded.width, decoded.height, std::move(decoded.rgba));
}

bool WindowCapture::lacksWindowContent(const PixelRaster& raster) {
  const std::vector<std::uint8_t>& bytes = raster.samples();
  if (bytes.size() <= 4) return true;
  for (std::size_t at = 4; at + 4 <= bytes.size(); at += 4)
    if (bytes[at] != bytes[0] || bytes[at + 1] != bytes[1] || bytes[at + 2] != bytes[2] || bytes[at + 3] != bytes[3])
      return false;
  return true;
}

}  // namespace quorbelui::witness
