#include "probe/pixels/decode_capture.hpp"

#include "platform/foundation/png_codec.hpp"
#include "platform/foundation/png_error.hpp"
#include "probe/pixels/pixel_compare_error.hpp"

namespace quorbelui::probe {

PixelRaster decodeCapture(const PixelCapture& capture) {
  if (!capture.hasPlausibleSize()) throw PixelCompareError::decodeFailed(capture.scenarioName);
  try {
    foundation::DecodedPng decoded =
        foundation::decodePng(capture.png, static_cast<std::uint32_t>(PixelCapture::maxSide));
    return PixelRaster(decoded.width, decoded.height, std::move(decoded.rgba));
  } catch (const foundation::PngError&) {
    throw PixelCompareError::decodeFailed(capture.scenarioName);
  }
}

}  // namespace quorbelui::probe
