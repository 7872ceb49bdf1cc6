#include "kernel/pixels/pixel_raster.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "kernel/pixels/pixel_diff_error.hpp"

namespace quorbelui {
namespace {

// width x height x 4, saturated at the largest 64-bit value when it does not fit.
std::int64_t neededBytes(std::int64_t width, std::int64_t height) {
  std::int64_t pixels = 0;
  std::int64_t bytes = 0;
  if (__builtin_mul_overflow(width, height, &pixels) || __builtin_mul_overflow(pixels, std::int64_t{4}, &bytes))
    return std::numeric_limits<std::int64_t>::max();
  return bytes;
}

// A scaled edge as a pixel index; absent when it lies beyond the 64-bit range.
std::optional<std::int64_t> pixelEdge(double value) {
  if (!(value >= -0x1p63 && value < 0x1p63)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

}  // namespace

PixelRaster::PixelRaster(std::int64_t width, std::int64_t height, std::vector<std::uint8_t> samples)
    : width_(width), height_(height), samples_(std::move(samples)) {
  std::int64_t needed = neededBytes(width, height);
  auto supplied = static_cast<std::int64_t>(samples_.size());
  bool fits = needed != std::numeric_limits<std::int64_t>::max();
  if (width < 1 || height < 1 || !fits || supplied != needed)
    throw PixelDiffError::malformedRaster(width, height, needed, supplied);
}

PixelRaster PixelRaster::cropped(const Rect& region, double scale) const {
  auto outOfBounds = [&] { return PixelDiffError::regionOutOfBounds(region, width_, height_); };
  if (region.isEmpty() || !std::isfinite(scale) || scale <= 0) throw outOfBounds();
  auto left = pixelEdge(std::floor(region.x * scale));
  auto top = pixelEdge(std::floor(region.y * scale));
  auto right = pixelEdge(std::ceil((region.x + region.width) * scale));
  auto bottom = pixelEdge(std::ceil((region.y + region.height) * scale));
  if (!left || !top || !right || !bottom) throw outOfBounds();
  if (*left < 0 || *top < 0 || *right <= *left || *bottom <= *top || *right > width_ || *bottom > height_)
    throw outOfBounds();

  std::int64_t cropWidth = *right - *left;
  std::int64_t cropHeight = *bottom - *top;
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(cropWidth * cropHeight * 4));
  for (std::int64_t row = *top; row < *bottom; ++row) {
    auto begin = samples_.begin() + (row * width_ + *left) * 4;
    out.insert(out.end(), begin, begin + cropWidth * 4);
  }
  return PixelRaster(cropWidth, cropHeight, std::move(out));
}

}  // namespace quorbelui
