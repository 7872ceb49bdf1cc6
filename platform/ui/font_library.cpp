#include "platform/ui/font_library.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <cstring>

#include "platform/ui/ui_error.hpp"

namespace quorbelui::platform::ui {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr std::array<const char*, 3> kFaceFiles = {"DejaVuSans-ExtraLight.ttf", "DejaVuSans.ttf",
                                                   "DejaVuSans-Bold.ttf"};

int faceIndex(FontWeight weight) {
  if (weight <= FontWeight::light) return 0;
  if (weight <= FontWeight::medium) return 1;
  return 2;
}

}  // namespace

struct FontLibrary::Impl {
  FT_Library library = nullptr;
  std::array<FT_Face, kFaceFiles.size()> faces{};
  std::array<std::unordered_map<char32_t, double>, kFaceFiles.size()> advances;
  std::map<std::tuple<int, char32_t, long>, GlyphMask> masks;

  FT_Face face(FontWeight weight) { return faces[static_cast<std::size_t>(faceIndex(weight))]; }
};

std::vector<std::string> FontLibrary::faceFilePaths() {
  std::vector<std::string> paths;
  for (const char* file : kFaceFiles) paths.push_back(std::string(kFontFolder) + file);
  return paths;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw UiError::fontLibraryNotStarted();
  const std::vector<std::string> paths = faceFilePaths();
  for (std::size_t i = 0; i < kFaceFiles.size(); ++i) {
    const std::string& path = paths[i];
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->faces[i]) != 0) {
      for (std::size_t j = 0; j < i; ++j) FT_Done_Face(impl_->faces[j]);
      FT_Done_FreeType(impl_->library);
      throw UiError::fontFileNotLoaded(path);
    }
  }
}

FontLibrary::~FontLibrary() {
  for (FT_Face face : impl_->faces) FT_Done_Face(face);
  FT_Done_FreeType(impl_->library);
}

double FontLibrary::advance(char32_t codePoint, FontWeight weight) {
  auto& cache = impl_->advances[static_cast<std::size_t>(faceIndex(weight))];
  if (auto found = cache.find(codePoint); found != cache.end()) return found->second;
  FT_Face face = impl_->face(weight);
  double value = 0;
  const FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0) {
    value = static_cast<double>(face->glyph->metrics.horiAdvance) / face->units_per_EM;
  }
  cache.emplace(codePoint, value);
  return value;
}

FaceMetrics FontLibrary::metrics(FontWeight weight) {
  FT_Face face = impl_->face(weight);
  const double em = face->units_per_EM;
  const double ascent = face->ascender / em;
  const double descent = -face->descender / em;
  return {ascent, descent, std::max(face->height / em, ascent + descent)};
}

const GlyphMask& FontLibrary::glyphMask(char32_t codePoint, FontWeight weight, double pixelSize) {
  const long size64 = std::lround(pixelSize * 64);
  const auto key = std::make_tuple(faceIndex(weight), codePoint, size64);
  if (auto found = impl_->masks.find(key); found != impl_->masks.end()) return found->second;
  GlyphMask mask;
  FT_Face face = impl_->face(weight);
  if (FT_Set_Char_Size(face, 0, size64, 72, 72) == 0 &&
      FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_NORMAL) == 0) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    mask.left = face->glyph->bitmap_left;
    mask.top = face->glyph->bitmap_top;
    mask.width = static_cast<int>(bitmap.width);
    mask.rows = static_cast<int>(bitmap.rows);
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.rows));
    for (int row = 0; row < mask.rows; ++row) {
      std::memcpy(mask.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.width),
                  bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                  static_cast<std::size_t>(mask.width));
    }
  }
  return impl_->masks.emplace(key, std::move(mask)).first->second;
}

}  // namespace quorbelui::platform::ui
