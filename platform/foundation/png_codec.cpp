#include "platform/foundation/png_codec.hpp"

#include <png.h>

#include <cstring>

#include "platform/foundation/png_error.hpp"

namespace quorbelui::foundation {
namespace {

void appendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The bytes still to be read by the decoder.
struct ReadCursor {
  std::string_view rest;
};

void readFromCursor(png_structp png, png_bytep data, png_size_t length) {
  auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
  if (length > cursor->rest.size()) png_error(png, "truncated");
  std::memcpy(data, cursor->rest.data(), length);
  cursor->rest.remove_prefix(length);
}

// Faults end the decode through the jump buffer; nothing is printed.
void failSilently(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// Ancillary chunks (text, profiles) are never needed; this caps what one may hold.
constexpr png_alloc_size_t kMaxChunkBytes = 1 << 20;

void premultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned alpha = rgba[i + 3];
    if (alpha == 255) continue;
    for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
  }
}

}  // namespace

std::optional<PngSize> pngHeaderSize(std::string_view png) {
  // Signature, then the header chunk: length 13, type "IHDR", width, height.
  if (png.size() < 24 || png.substr(0, 8) != kSignature || png.substr(12, 4) != "IHDR") return std::nullopt;
  return PngSize{bigEndian32(png, 16), bigEndian32(png, 20)};
}

DecodedPng decodePng(std::string_view png, std::uint32_t maxSide) {
  const std::optional<PngSize> header = pngHeaderSize(png);
  if (!header || header->width == 0 || header->height == 0 || header->width > maxSide || header->height > maxSide)
    throw PngError::decoderFailed();
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failSilently, ignoreWarning);
  png_infop info = reader != nullptr ? png_create_info_struct(reader) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&reader, nullptr, nullptr);
    throw PngError::decoderFailed();
  }
  // Declared before the jump point, so that a fault leaves them whole.
  ReadCursor cursor{png};
  DecodedPng out;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(reader))) {
    png_destroy_read_struct(&reader, &info, nullptr);
    throw PngError::decoderFailed();
  }
  png_set_user_limits(reader, maxSide, maxSide);
  png_set_chunk_malloc_max(reader, kMaxChunkBytes);
  png_set_read_fn(reader, &cursor, readFromCursor);
  png_read_info(reader, info);
  png_set_expand(reader);
  png_set_strip_16(reader);
  png_set_gray_to_rgb(reader);
  png_set_add_alpha(reader, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(reader);
  png_read_update_info(reader, info);
  const png_uint_32 width = png_get_image_width(reader, info);
  const png_uint_32 height = png_get_image_height(reader, info);
  std::size_t rowBytes = 0;
  std::size_t total = 0;
  if (png_get_rowbytes(reader, info) != static_cast<png_size_t>(width) * 4 ||
      __builtin_mul_overflow(static_cast<std::size_t>(width), std::size_t{4}, &rowBytes) ||
      __builtin_mul_overflow(rowBytes, static_cast<std::size_t>(height), &total))
    png_error(reader, "unexpected row layout");
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba.resize(total);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
  png_read_image(reader, rows.data());
  png_read_end(reader, nullptr);
  png_destroy_read_struct(&reader, &info, nullptr);
  premultiply(out.rgba);
  return out;
}

std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw PngError::sizeMismatch(width, height, rgba.size());
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw PngError::encoderNotStarted();
  }
  std::string out;
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw PngError::encoderFailed();
  }
  png_set_write_fn(png, &out, appendToString, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace quorbelui::foundation
