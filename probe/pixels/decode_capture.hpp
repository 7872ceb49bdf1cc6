#pragma once
// A capture's PNG decoded into a kernel raster of premultiplied RGBA.

#include "kernel/pixels/pixel_raster.hpp"
#include "probe/pixels/pixel_capture.hpp"

namespace quorbelui::probe {

// A raster of the capture's recorded size. The bytes are untrusted: a size
// outside 1 to 4096 pixels a side, one unlike the PNG's header, or bytes
// that are not a PNG throw PixelCompareError::decodeFailed.
PixelRaster decodeCapture(const PixelCapture& capture);

}  // namespace quorbelui::probe
