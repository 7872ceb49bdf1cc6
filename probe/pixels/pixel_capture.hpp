#pragma once
// One rendered image of a hosted scenario: the PNG bytes, the bitmap's pixel
// size, the backend that drew it and the FNV-1a hash of the PNG bytes.

#include <cstdint>
#include <string>

#include "probe/pixels/pixel_backend.hpp"

namespace quorbelui::probe {

struct PixelCapture {
  // The largest side a capture read from outside may claim, in pixels.
  static constexpr std::int64_t maxSide = 4096;

  std::string png;
  std::int64_t pixelsWide = 0;
  std::int64_t pixelsHigh = 0;
  PixelBackend backend = PixelBackend::cacheDisplay;
  // 16 lowercase hexadecimal digits of the 64-bit FNV-1a hash of `png`.
  std::string contentHash;
  std::string scenarioName;

  // A capture of the PNG bytes, with their hash computed.
  static PixelCapture of(std::string png, std::int64_t pixelsWide, std::int64_t pixelsHigh, PixelBackend backend,
                         std::string scenarioName);

  // The recorded size lies in 1 to maxSide a side and equals the size in the
  // PNG's header: what an untrusted capture must show before it is decoded.
  bool hasPlausibleSize() const;

  friend bool operator==(const PixelCapture&, const PixelCapture&) = default;
};

}  // namespace quorbelui::probe
