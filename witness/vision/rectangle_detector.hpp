#pragma once
// Axis-aligned boxes in a picture: a region of one colour whose bounding box
// is at least 8 pixels a side and whose border (its outer rings, 1 pixel or
// more) is mostly that colour, unlike the ring around it and the ring inside
// it. Confidence is the share of the border's pixels that belong to the region.

#include <cstddef>
#include <vector>

#include "kernel/pixels/pixel_raster.hpp"
#include "witness/vision/recognized_observation.hpp"

namespace quorbelui::witness {

struct RectangleDetector {
  static constexpr std::int64_t minimumSide = 8;
  static constexpr double minimumConfidence = 0.7;
  static constexpr std::size_t maximumCount = 24;

  // Role container, no text, normalised boxes with a lower-left origin; largest first.
  static std::vector<RecognizedObservation> detect(const PixelRaster& raster);
};

}  // namespace quorbelui::witness
