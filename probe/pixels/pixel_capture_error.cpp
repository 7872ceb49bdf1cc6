#include "probe/pixels/pixel_capture_error.hpp"

#include "platform/foundation/number_text.hpp"

namespace quorbelui::probe {
namespace {

constexpr const char* kFailedFor = "pixel capture failed for '";

}  // namespace

PixelCaptureError PixelCaptureError::bitmapUnavailable(std::string scenario, std::int64_t pixelsWide,
                                                       std::int64_t pixelsHigh) {
  const std::string text = kFailedFor + scenario + "': could not allocate a " + std::to_string(pixelsWide) + "x" +
                           std::to_string(pixelsHigh) +
                           " bitmap. The viewport is likely larger than available memory allows; render a smaller "
                           "region.";
  return PixelCaptureError(Case::bitmapUnavailable, std::move(scenario),
                           {static_cast<double>(pixelsWide), static_cast<double>(pixelsHigh)}, text);
}

PixelCaptureError PixelCaptureError::rendererProducedNoImage(std::string scenario) {
  const std::string text = kFailedFor + scenario +
                           "': ImageRenderer produced no image. Try the .cacheDisplay backend, which renders the "
                           "hosted view rather than re-evaluating the scenario body.";
  return PixelCaptureError(Case::rendererProducedNoImage, std::move(scenario), {}, text);
}

PixelCaptureError PixelCaptureError::encodingFailed(std::string scenario) {
  const std::string text = kFailedFor + scenario + "': the bitmap could not be encoded as PNG.";
  return PixelCaptureError(Case::encodingFailed, std::move(scenario), {}, text);
}

PixelCaptureError PixelCaptureError::emptyViewport(std::string scenario, double width, double height) {
  const std::string text = kFailedFor + scenario + "': viewport is " + foundation::platformDescription(width) + "x" +
                           foundation::platformDescription(height) +
                           ", which has no area to render. Give the scenario an explicit viewport.";
  return PixelCaptureError(Case::emptyViewport, std::move(scenario), {width, height}, text);
}

}  // namespace quorbelui::probe
