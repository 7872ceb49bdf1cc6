#include "witness/vision/vision_failure.hpp"

#include "platform/foundation/number_text.hpp"

namespace quorbelui::witness {

using foundation::platformDescription;

VisionFailure VisionFailure::invalidWindowIndex(long long index) {
  return {Case::invalidWindowIndex, "window index " + std::to_string(index) + " must be non-negative"};
}
VisionFailure VisionFailure::invalidCoordinates(const std::string& text) {
  return {Case::invalidCoordinates, "expected window-relative coordinates 'x,y', got '" + text + "'"};
}
VisionFailure VisionFailure::pointOutsideWindow(double x, double y, double width, double height) {
  return {Case::pointOutsideWindow, "point (" + platformDescription(x) + ", " + platformDescription(y) +
                                        ") lies outside target window bounds 0..<" + platformDescription(width) +
                                        " x 0..<" + platformDescription(height)};
}
VisionFailure VisionFailure::targetNotFound(const std::string& text) {
  return {Case::targetNotFound, "no Vision OCR node or ID matched '" + text + "' in target window"};
}
VisionFailure VisionFailure::unsupportedAction(const std::string& name) {
  return {Case::unsupportedAction, "unsupported vision action '" + name +
                                       "' \u2014 expected click, double-click, right-click, hover, drag, type, key, "
                                       "or click-and-type"};
}
VisionFailure VisionFailure::missingActionValue(const std::string& name) {
  return {Case::missingActionValue, "vision action '" + name + "' requires a non-empty value"};
}
VisionFailure VisionFailure::invalidBaselinePath(const std::string& path) {
  return {Case::invalidBaselinePath, "baseline image path must be an existing readable absolute path: " + path};
}
VisionFailure VisionFailure::visionFailed(const std::string& message) {
  return {Case::visionFailed, "Vision OCR inspection failed: " + message};
}
VisionFailure VisionFailure::invalidOutputPath(const std::string& path) {
  return {Case::invalidOutputPath, "output image path must be an absolute path without NUL: " + path};
}
VisionFailure VisionFailure::cancelled() { return {Case::cancelled, "the vision action was cancelled"}; }

}  // namespace quorbelui::witness
