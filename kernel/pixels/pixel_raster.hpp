#pragma once
// An RGBA image as plain bytes: 4 bytes a pixel (red, green, blue, alpha),
// rows from top to bottom. Every raster holds exactly width x height x 4 bytes.

#include <cstdint>
#include <vector>

#include "kernel/tree/geometry.hpp"

namespace quorbelui {

class PixelRaster {
 public:
  // Throws PixelDiffError::malformedRaster unless width >= 1, height >= 1 and
  // the samples hold exactly width x height x 4 bytes.
  PixelRaster(std::int64_t width, std::int64_t height, std::vector<std::uint8_t> samples);

  std::int64_t width() const { return width_; }
  std::int64_t height() const { return height_; }
  const std::vector<std::uint8_t>& samples() const { return samples_; }

  // The pixels under a rectangle in points at `scale` pixels per point, edges
  // rounded outward. Throws PixelDiffError::regionOutOfBounds when the rectangle
  // is empty, the scale is not a finite positive number, or the crop leaves the raster.
  PixelRaster cropped(const Rect& region, double scale) const;

  friend bool operator==(const PixelRaster&, const PixelRaster&) = default;

 private:
  std::int64_t width_;
  std::int64_t height_;
  std::vector<std::uint8_t> samples_;
};

}  // namespace quorbelui
