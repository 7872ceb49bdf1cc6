#include "probe/pixels/pixel_backend.hpp"

namespace quorbelui::probe {
namespace {

constexpr std::string_view kCacheDisplay = "cacheDisplay";
constexpr std::string_view kImageRenderer = "imageRenderer";

}  // namespace

std::string_view rawValue(PixelBackend backend) {
  return backend == PixelBackend::cacheDisplay ? kCacheDisplay : kImageRenderer;
}

std::optional<PixelBackend> pixelBackend(std::string_view rawValue) {
  if (rawValue == kCacheDisplay) return PixelBackend::cacheDisplay;
  if (rawValue == kImageRenderer) return PixelBackend::imageRenderer;
  return std::nullopt;
}

}  // namespace quorbelui::probe
