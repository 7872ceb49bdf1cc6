#pragma once
// Byte-exact comparison of two rasters under a tolerance, and the heat map of
// the pixels that differ.

#include <cstdint>
#include <optional>

#include "kernel/pixels/pixel_raster.hpp"
#include "kernel/tree/geometry.hpp"

namespace quorbelui {

class PixelTolerance {
 public:
  // maxDifferingFraction is clamped into [0, 1]; NaN counts as 0, the strictest value.
  constexpr PixelTolerance(std::uint8_t perChannel, double maxDifferingFraction)
      : perChannel_(perChannel), maxDifferingFraction_(clamped(maxDifferingFraction)) {}

  static const PixelTolerance standard;  // perChannel 2, fraction 0
  static const PixelTolerance exact;     // perChannel 0, fraction 0

  // The largest difference of one channel that still counts as equal.
  std::uint8_t perChannel() const { return perChannel_; }
  // The largest share of differing pixels with which a comparison still matches.
  double maxDifferingFraction() const { return maxDifferingFraction_; }

  friend bool operator==(const PixelTolerance&, const PixelTolerance&) = default;

 private:
  static constexpr double clamped(double fraction) {
    if (!(fraction >= 0)) return 0;  // below 0, and NaN
    return fraction > 1 ? 1 : fraction;
  }
  std::uint8_t perChannel_;
  double maxDifferingFraction_;
};

inline constexpr PixelTolerance PixelTolerance::standard{2, 0.0};
inline constexpr PixelTolerance PixelTolerance::exact{0, 0.0};

class PixelDiffResult {
 public:
  std::int64_t differingPixels() const { return differingPixels_; }
  std::int64_t totalPixels() const { return totalPixels_; }
  // The largest pixel delta over all pixels, tolerated ones included.
  std::int64_t maxChannelDelta() const { return maxChannelDelta_; }
  // Bounding box of the differing pixels, in pixels; absent when none differs.
  const std::optional<Rect>& changedRegion() const { return changedRegion_; }

  double differingFraction() const;
  bool matches() const;

  friend bool operator==(const PixelDiffResult&, const PixelDiffResult&) = default;

 private:
  friend struct PixelDiff;
  PixelDiffResult() = default;
  std::int64_t differingPixels_ = 0;
  std::int64_t totalPixels_ = 0;
  std::int64_t maxChannelDelta_ = 0;
  std::optional<Rect> changedRegion_;
  double toleratedFraction_ = 0;
};

struct PixelDiff {
  // Throws PixelDiffError::dimensionMismatch when the sizes differ.
  static PixelDiffResult compare(const PixelRaster& baseline, const PixelRaster& candidate,
                                 const PixelTolerance& tolerance);
  // Differing pixels in red with alpha 64 + min(delta, 191); all else transparent black.
  static PixelRaster heatMap(const PixelRaster& baseline, const PixelRaster& candidate,
                             const PixelTolerance& tolerance);
};

}  // namespace quorbelui
