#include "platform/foundation/png_error.hpp"

#include <string>

namespace quorbelui::foundation {

PngError PngError::sizeMismatch(int width, int height, std::size_t byteCount) {
  return PngError(Case::sizeMismatch, "cannot encode a PNG of " + std::to_string(width) + "x" + std::to_string(height) +
                                          " pixels from " + std::to_string(byteCount) +
                                          " bytes; an RGBA image needs four bytes a pixel.");
}

PngError PngError::encoderNotStarted() { return PngError(Case::encoderNotStarted, "the PNG encoder could not start."); }

PngError PngError::encoderFailed() { return PngError(Case::encoderFailed, "the PNG encoder failed."); }

PngError PngError::decoderFailed() {
  return PngError(Case::decoderFailed, "the bytes could not be decoded as a PNG image.");
}

}  // namespace quorbelui::foundation
