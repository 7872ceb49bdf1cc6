#include "witness/capture/window_capture_failure.hpp"

namespace quorbelui::witness {

WindowCaptureFailure WindowCaptureFailure::noWindow(std::int32_t pid) {
  return {Case::noWindow, "pid " + std::to_string(pid) +
                              " has no on-screen window to capture (full-screen capture is never used as a fallback)"};
}
WindowCaptureFailure WindowCaptureFailure::windowIndexOutOfRange(long long index, long long count) {
  return {Case::windowIndexOutOfRange, "window index " + std::to_string(index) + " is out of range \u2014 pid has " +
                                           std::to_string(count) + " on-screen window(s)"};
}
WindowCaptureFailure WindowCaptureFailure::noMatchingWindow(const std::string& text) {
  return {Case::noMatchingWindow, "no captured window matches the accessibility window: " + text};
}
WindowCaptureFailure WindowCaptureFailure::captureFailed(const std::string& text) {
  return {Case::captureFailed, "window capture failed: " + text};
}
WindowCaptureFailure WindowCaptureFailure::screenRecordingDenied() {
  return {Case::screenRecordingDenied, "Screen Recording access is not granted to the process running quorbelui"};
}
WindowCaptureFailure WindowCaptureFailure::captureLacksWindow() {
  return {Case::captureLacksWindow,
          "the capture is a single uniform colour, so it does not contain the window's content"};
}

WindowCaptureFailure WindowCaptureFailure::imageTooLarge(std::uint32_t side) {
  return {Case::imageTooLarge, "the capture is larger than " + std::to_string(side) + " pixels a side"};
}

std::string WindowCaptureFailure::notAnswered(std::int64_t window) {
  return "window " + std::to_string(window) + " did not answer within 10 s";
}
std::string WindowCaptureFailure::windowGone(std::int64_t window) {
  return "window " + std::to_string(window) + " is gone";
}
std::string WindowCaptureFailure::notCaptured(std::int64_t window, std::int32_t axError) {
  return "window " + std::to_string(window) + " could not be drawn (accessibility error " + std::to_string(axError) +
         ")";
}
std::string WindowCaptureFailure::notRegularFile(const std::string& path) {
  return "destination is not a regular file: " + path;
}
std::string WindowCaptureFailure::unreadableImage(const std::string& path) { return "unreadable image at " + path; }

}  // namespace quorbelui::witness
