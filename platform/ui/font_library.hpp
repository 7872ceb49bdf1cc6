#pragma once
// The DejaVu faces, loaded by file path with FreeType (never through a font
// configuration service), with cached advances and rendered glyph masks.
// One library serves any number of hosts on one thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/ui/font.hpp"

namespace quorbelui::platform::ui {

// Vertical metrics of a face for a font size of one point.
struct FaceMetrics {
  double ascent = 0;
  double descent = 0;     // positive, below the baseline
  double lineHeight = 0;  // ascent + descent + line gap
};

// An 8-bit coverage mask of one glyph at one pixel size; `left` and `top`
// place it relative to the pen position on the baseline (top upwards).
struct GlyphMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // rows * width bytes
};

class FontLibrary {
 public:
  // Loads the faces from /usr/share/fonts/truetype/dejavu; throws UiError when one is missing.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The paths of the face files every library loads.
  static std::vector<std::string> faceFilePaths();

  // Horizontal advance of a code point for a font size of one point.
  double advance(char32_t codePoint, FontWeight weight);
  FaceMetrics metrics(FontWeight weight);
  const GlyphMask& glyphMask(char32_t codePoint, FontWeight weight, double pixelSize);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorbelui::platform::ui
