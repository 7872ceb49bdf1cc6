#pragma once
// PNG encoding of 8-bit RGBA images (libpng). The bytes depend only on the
// pixels: no time, text or colour-profile chunks, fixed compression settings.

#include <cstdint>
#include <string>
#include <vector>

namespace quorbelui::foundation {

// `rgba` holds width * height * 4 bytes, rows from top to bottom; throws
// PngError when the sizes disagree or the encoder fails.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace quorbelui::foundation
