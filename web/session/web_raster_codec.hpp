#pragma once
// What the pixel capture does with a screenshot: decodes the PNG into a
// raster of premultiplied RGBA, tells a flat image from one with content,
// and compares it with a baseline PNG on disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/pixels/pixel_raster.hpp"
#include "kernel/tree/geometry.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::web {

// The outcome of comparing a capture with its baseline.
struct PixelDiffSummary {
  std::int64_t differingPixels = 0;
  std::int64_t totalPixels = 0;
  std::int64_t maxChannelDelta = 0;
  std::optional<Rect> changedRegion;
  bool passed = false;

  friend bool operator==(const PixelDiffSummary&, const PixelDiffSummary&) = default;
};

void writeJson(foundation::JsonWriter& out, const PixelDiffSummary& summary);
PixelDiffSummary readPixelDiffSummary(foundation::JsonValue value, const foundation::JsonPath& path);

namespace WebRasterCodec {

// The largest side a screenshot may have before it is decoded.
inline constexpr std::uint32_t maximumSide = 16384;

// Fails with invalidCDPResponse when the bytes are no PNG it can decode.
PixelRaster decodePNG(std::string_view png);
// Whether any pixel differs from the first one.
bool isNonUniform(const PixelRaster& raster);
// Against the PNG at an absolute, readable path under the standard
// tolerance. A bad path fails with invalidWebOperation; a file that cannot
// be read or a baseline of another size throws the reading or comparing
// error unchanged.
PixelDiffSummary compare(const PixelRaster& raster, const std::string& baselinePath);

}  // namespace WebRasterCodec

}  // namespace quorbelui::web
