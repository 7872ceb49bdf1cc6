#include "witness/capture/window_capture.hpp"

#include "platform/accessibility/client/bus_client.hpp"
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

// The window drawn by its owner: one capture request, its pixels as they arrive.
PixelRaster drawnPixels(const std::filesystem::path& folder, const WindowInfo& window) {
  ax::BusClient client(folder, window.ownerPID, captureTimeouts());
  ax::AxRequest request;
  request.op = "capture";
  request.window = window.windowID;
  std::string bytes;
  ax::AxReply reply = client.request(request, &bytes);
  if (reply.code == ax::AxCode::apiDisabled) throw WindowCaptureFailure::screenRecordingDenied();
  const platform::ui::Size* size = reply.value ? std::get_if<platform::ui::Size>(&*reply.value) : nullptr;
  if (reply.code == ax::AxCode::success && size == nullptr) reply.code = ax::AxCode::failure;
  if (reply.code != ax::AxCode::success)
    throw WindowCaptureFailure::captureFailed(captureFailureText(reply.code, window.windowID));
  const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return PixelRaster(static_cast<std::int64_t>(size->width), static_cast<std::int64_t>(size->height),
                     std::vector<std::uint8_t>(first, first + bytes.size()));
}

}  // namespace

bool WindowCapture::isTrusted() const { return ax::isTrustedFolder(folder_); }

std::vector<WindowInfo> WindowCapture::windows(long pid) const {
  return onScreenWindows(pid, ax::WindowServer(folder_).windows(pid));
}

WindowInfo WindowCapture::window(long pid, long long index) const {
  // Without the permission no window is listed: that, not a missing window, is the cause to report.
  if (!isTrusted()) throw Failure::screenRecordingDenied();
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
                                              const std::function<bool()>& preflight, mode_t mode) const {
  if (!preflight()) throw Failure::screenRecordingDenied();
  requireFileDestination(to);
  PixelRaster raster = drawnPixels(folder_, window);
  foundation::writeFileAtomically(
      to, foundation::encodePng(static_cast<int>(raster.width()), static_cast<int>(raster.height()), raster.samples()),
      mode);
  double scale = window.width > 0 ? static_cast<double>(raster.width()) / window.width : 1.0;
  return {window, std::move(raster), scale, to.string()};
}

PixelRaster WindowCapture::decode(const std::filesystem::path& path) {
  foundation::DecodedPng decoded;
  try {
    std::string bytes = foundation::readFile(path, maximumFileBytes);
    std::optional<foundation::PngSize> size = foundation::pngHeaderSize(bytes);
    if (size && (size->width > maximumSide || size->height > maximumSide)) throw Failure::imageTooLarge(maximumSide);
    decoded = foundation::decodePng(bytes, maximumSide);
  } catch (const WindowCaptureFailure&) {
    throw;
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
