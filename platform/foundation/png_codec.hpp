#pragma once
// PNG encoding and decoding of 8-bit RGBA images (libpng). Encoded bytes
// depend only on the pixels: no time, text or colour-profile chunks, fixed
// compression settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::foundation {

// `rgba` holds width * height * 4 bytes, rows from top to bottom; throws
// PngError when the sizes disagree or the encoder fails.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const PngSize&, const PngSize&) = default;
};

// The size in the header, read without decoding; nothing when the bytes do
// not begin with the PNG signature and a header chunk.
std::optional<PngSize> pngHeaderSize(std::string_view png);

struct DecodedPng {
  int width = 0;
  int height = 0;
  // width * height * 4 bytes, colour premultiplied by alpha, rows from top to bottom.
  std::vector<std::uint8_t> rgba;
};

// Decodes any PNG (any bit depth, palette, grey or interlaced) to 8-bit RGBA
// with premultiplied colour. Bytes from outside are safe to pass: a side
// beyond maxSide is refused before any pixel memory is taken. Throws
// PngError::decoderFailed on any fault.
DecodedPng decodePng(std::string_view png, std::uint32_t maxSide);

}  // namespace quorbelui::foundation
