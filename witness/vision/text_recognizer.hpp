#pragma once
// Reads the lines of text in a picture. Implementations throw Error with a
// one-line message when the engine fails.

#include <vector>

#include "kernel/pixels/pixel_raster.hpp"
#include "witness/vision/recognized_observation.hpp"

namespace quorbelui::witness {

class TextRecognizer {
 public:
  virtual ~TextRecognizer() = default;
  // Each line's best string (untrimmed), its confidence from 0 to 1 and its
  // normalised box, in the engine's reading order.
  virtual std::vector<RecognizedObservation> recognizeLines(const PixelRaster& raster) = 0;
};

}  // namespace quorbelui::witness
