#include "probe/pixels/pixel_diff_artifacts.hpp"

#include <cstdio>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/png_codec.hpp"
#include "platform/foundation/png_error.hpp"
#include "probe/pixels/pixel_compare_error.hpp"

namespace quorbelui::probe {
namespace fs = std::filesystem;
namespace {

constexpr const char* kBaselineFile = "baseline.png";
constexpr const char* kCandidateFile = "candidate.png";
constexpr const char* kHeatFile = "heat.png";

// Letters and numbers by their Unicode properties, "-" and "_" stay, in
// lower case; every other character becomes "-".
std::string folderSafe(const std::string& name) {
  std::string out;
  std::int32_t at = 0;
  const auto length = static_cast<std::int32_t>(name.size());
  while (at < length) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(name.data()), at, length, c);
    const bool keeps = c >= 0 && (u_isalpha(c) || u_hasBinaryProperty(c, UCHAR_ALPHABETIC) ||
                                  u_getIntPropertyValue(c, UCHAR_GENERAL_CATEGORY_MASK) & U_GC_N_MASK);
    if (c == '-' || c == '_' || keeps) {
      const UChar32 lower = c == '-' || c == '_' ? c : u_tolower(c);
      char bytes[U8_MAX_LENGTH];
      std::int32_t size = 0;
      UBool error = false;
      U8_APPEND(reinterpret_cast<std::uint8_t*>(bytes), size, U8_MAX_LENGTH, lower, error);
      if (!error) out.append(bytes, static_cast<std::size_t>(size));
    } else {
      out += '-';
    }
  }
  return out;
}

}  // namespace

std::string pixelDiffFolderName(const std::string& name) {
  const std::string safe = folderSafe(name);
  if (safe == name) return name;
  char hash[24];
  std::snprintf(hash, sizeof hash, "%llx", static_cast<unsigned long long>(foundation::fnv1a64(name)));
  return safe + "-" + hash;
}

std::string encodeHeatMapPNG(const PixelRaster& heat) {
  try {
    return foundation::encodePng(static_cast<int>(heat.width()), static_cast<int>(heat.height()), heat.samples());
  } catch (const foundation::PngError&) {
    throw PixelCompareError::encodeFailed();
  }
}

PixelDiffArtifacts writePixelDiffArtifacts(const fs::path& root, const PixelCapture& baseline,
                                           const PixelCapture& candidate, const PixelRaster& heat,
                                           const std::optional<std::string>& regionLabel) {
  const std::string base = candidate.scenarioName + (regionLabel ? "-" + *regionLabel : std::string());
  const fs::path folder = fs::absolute(root) / pixelDiffFolderName(base);
  const PixelDiffArtifacts paths{(folder / kBaselineFile).string(), (folder / kCandidateFile).string(),
                                 (folder / kHeatFile).string()};
  try {
    foundation::createDirectories(folder);
    foundation::writeFileAtomically(paths.baselinePath, baseline.png);
    foundation::writeFileAtomically(paths.candidatePath, candidate.png);
    foundation::writeFileAtomically(paths.heatPath, encodeHeatMapPNG(heat));
  } catch (const foundation::FileError& error) {
    throw PixelCompareError::artifactWriteFailed(folder.string(), foundation::failureReason(error));
  }
  return paths;
}

}  // namespace quorbelui::probe
