#include "kernel/pixels/pixel_diff.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kernel/pixels/pixel_diff_error.hpp"

namespace quorbelui {
namespace {

void requireSameSize(const PixelRaster& baseline, const PixelRaster& candidate) {
  if (baseline.width() != candidate.width() || baseline.height() != candidate.height())
    throw PixelDiffError::dimensionMismatch(baseline.width(), baseline.height(), candidate.width(), candidate.height());
}

// The largest of the four channel differences of the pixel at byte index i.
int pixelDelta(const std::uint8_t* a, const std::uint8_t* b, std::size_t i) {
  int delta = 0;
  for (std::size_t c = 0; c < 4; ++c) delta = std::max(delta, std::abs(int{a[i + c]} - int{b[i + c]}));
  return delta;
}

}  // namespace

double PixelDiffResult::differingFraction() const {
  if (totalPixels_ == 0) return 0;
  return static_cast<double>(differingPixels_) / static_cast<double>(totalPixels_);
}

bool PixelDiffResult::matches() const { return differingPixels_ == 0 || differingFraction() <= toleratedFraction_; }

PixelDiffResult PixelDiff::compare(const PixelRaster& baseline, const PixelRaster& candidate,
                                   const PixelTolerance& tolerance) {
  requireSameSize(baseline, candidate);
  const std::uint8_t* a = baseline.samples().data();
  const std::uint8_t* b = candidate.samples().data();
  const std::int64_t width = baseline.width();
  const std::int64_t height = baseline.height();
  const int allowed = tolerance.perChannel();

  PixelDiffResult result;
  std::int64_t minX = width, minY = height, maxX = -1, maxY = -1;
  std::size_t i = 0;
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < width; ++x, i += 4) {
      int delta = pixelDelta(a, b, i);
      result.maxChannelDelta_ = std::max<std::int64_t>(result.maxChannelDelta_, delta);
      if (delta <= allowed) continue;
      ++result.differingPixels_;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  }
  if (result.differingPixels_ > 0)
    result.changedRegion_ = Rect{static_cast<double>(minX), static_cast<double>(minY),
                                 static_cast<double>(maxX - minX + 1), static_cast<double>(maxY - minY + 1)};
  result.totalPixels_ = width * height;
  result.toleratedFraction_ = tolerance.maxDifferingFraction();
  return result;
}

PixelRaster PixelDiff::heatMap(const PixelRaster& baseline, const PixelRaster& candidate,
                               const PixelTolerance& tolerance) {
  requireSameSize(baseline, candidate);
  const std::uint8_t* a = baseline.samples().data();
  const std::uint8_t* b = candidate.samples().data();
  const std::size_t size = baseline.samples().size();
  const int allowed = tolerance.perChannel();

  std::vector<std::uint8_t> out(size, 0);
  for (std::size_t i = 0; i < size; i += 4) {
    int delta = pixelDelta(a, b, i);
    if (delta <= allowed) continue;
    out[i] = 255;
    out[i + 3] = static_cast<std::uint8_t>(64 + std::min(delta, 191));
  }
  return PixelRaster(baseline.width(), baseline.height(), std::move(out));
}

}  // namespace quorbelui
