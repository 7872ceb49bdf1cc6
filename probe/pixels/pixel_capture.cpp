#include "probe/pixels/pixel_capture.hpp"

#include "platform/foundation/digest.hpp"
#include "platform/foundation/png_codec.hpp"

namespace quorbelui::probe {

PixelCapture PixelCapture::of(std::string png, std::int64_t pixelsWide, std::int64_t pixelsHigh, PixelBackend backend,
                              std::string scenarioName) {
  std::string hash = foundation::fnv1a64Hex(png);
  return PixelCapture{std::move(png), pixelsWide, pixelsHigh, backend, std::move(hash), std::move(scenarioName)};
}

bool PixelCapture::hasPlausibleSize() const {
  const auto inRange = [](std::int64_t side) { return side >= 1 && side <= maxSide; };
  if (!inRange(pixelsWide) || !inRange(pixelsHigh)) return false;
  const std::optional<foundation::PngSize> header = foundation::pngHeaderSize(png);
  return header && header->width == static_cast<std::uint32_t>(pixelsWide) &&
         header->height == static_cast<std::uint32_t>(pixelsHigh);
}

}  // namespace quorbelui::probe
