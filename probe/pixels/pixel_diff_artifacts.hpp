#pragma once
// The evidence of one pixel difference on disk: copies of both captures and
// the heat map, in a folder per scenario (and region) under a caller's root.

#include <filesystem>
#include <optional>
#include <string>

#include "kernel/pixels/pixel_raster.hpp"
#include "probe/pixels/pixel_capture.hpp"

namespace quorbelui::probe {

struct PixelDiffArtifacts {
  std::string baselinePath;
  std::string candidatePath;
  std::string heatPath;

  friend bool operator==(const PixelDiffArtifacts&, const PixelDiffArtifacts&) = default;
};

// The name itself when it is already lower-case letters, digits, "-" and
// "_"; otherwise that mapping (every other character becomes "-") followed by
// "-" and the FNV-1a hash of the name in hexadecimal without leading zeros.
std::string pixelDiffFolderName(const std::string& name);

// The heat map as PNG; throws PixelCompareError::encodeFailed.
std::string encodeHeatMapPNG(const PixelRaster& heat);

// Writes baseline.png, candidate.png and heat.png into the folder named
// after the candidate's scenario (and "-" and the region label) under the
// root, replacing older files. Throws PixelCompareError::encodeFailed, or
// artifactWriteFailed with the folder's path; files written stay.
PixelDiffArtifacts writePixelDiffArtifacts(const std::filesystem::path& root, const PixelCapture& baseline,
                                           const PixelCapture& candidate, const PixelRaster& heat,
                                           const std::optional<std::string>& regionLabel);

}  // namespace quorbelui::probe
