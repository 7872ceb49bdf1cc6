#include "platform/ui/renderer_identity.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cairo.h>
#include <sys/stat.h>

#include "platform/ui/font_library.hpp"

namespace quorbelui::platform::ui {
namespace {

std::string freetypeVersion() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return "unknown";
  FT_Int major = 0;
  FT_Int minor = 0;
  FT_Int patch = 0;
  FT_Library_Version(library, &major, &minor, &patch);
  FT_Done_FreeType(library);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::string libraryVersions() {
  static const std::string versions = std::string("cairo-") + cairo_version_string() + " freetype-" + freetypeVersion();
  return versions;
}

std::string faceFileStamp(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return path + ":missing";
  const long long nanoseconds = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  return path + ":" + std::to_string(info.st_size) + ":" + std::to_string(nanoseconds);
}

}  // namespace

std::string rendererName() {
  std::string name = libraryVersions();
  for (const std::string& path : FontLibrary::faceFilePaths()) name += " " + faceFileStamp(path);
  return name;
}

}  // namespace quorbelui::platform::ui
