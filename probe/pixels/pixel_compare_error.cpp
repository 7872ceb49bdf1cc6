#include "probe/pixels/pixel_compare_error.hpp"

namespace quorbelui::probe {

PixelCompareError PixelCompareError::decodeFailed(std::string scenario) {
  const std::string text = "pixel comparison failed for '" + scenario +
                           "': the capture's bytes could not be decoded as an image. The capture is corrupt; "
                           "re-record it.";
  return PixelCompareError(Case::decodeFailed, std::move(scenario), {}, text);
}

PixelCompareError PixelCompareError::artifactWriteFailed(std::string path, std::string reason) {
  const std::string text = "pixel comparison produced a result but could not write its artifacts to '" + path +
                           "': " + reason +
                           ". The comparison itself is unaffected; the finding will cite no artifact paths.";
  return PixelCompareError(Case::artifactWriteFailed, std::move(path), std::move(reason), text);
}

PixelCompareError PixelCompareError::encodeFailed() {
  return PixelCompareError(Case::encodeFailed, {}, {},
                           "pixel comparison failed: the diff heat map could not be encoded as PNG.");
}

}  // namespace quorbelui::probe
