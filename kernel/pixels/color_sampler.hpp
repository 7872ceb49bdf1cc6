#pragma once
// Measures the dominant background colour and a contrasting foreground colour
// of a raster inside node frames, and records them with their contrast ratio.

#include <cstdint>
#include <optional>
#include <string_view>

#include "kernel/pixels/pixel_raster.hpp"
#include "kernel/pixels/sampled_color.hpp"
#include "kernel/tree/attribute_keys.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

struct ColorSampler {
  static constexpr std::string_view backgroundKey = attribute_keys::colorBackground;
  static constexpr std::string_view foregroundKey = attribute_keys::colorForeground;
  static constexpr std::string_view contrastKey = attribute_keys::colorContrast;
  // The smallest largest-channel difference from the background a foreground needs.
  static constexpr int minimumForegroundDistance = 40;
  // A foreground candidate must cover at least this many of the counted
  // pixels, and at least one per mille of them: stray pixels never count.
  static constexpr std::int64_t minimumForegroundPixels = 2;
  static constexpr std::int64_t foregroundSharePerMille = 1;
  // About the most pixels read for one rectangle; larger ones are read with a stride.
  static constexpr std::int64_t maximumSamplesPerNode = 250000;

  struct Sample {
    SampledColor background;
    std::optional<SampledColor> foreground;
    std::optional<double> contrast;  // present exactly with a foreground

    friend bool operator==(const Sample& a, const Sample& b) {
      return a.background == b.background && a.foreground == b.foreground;
    }
  };

  // Samples columns x0..<x1 and rows y0..<y1 (clamped to the raster). With a
  // backdrop every pixel is composited over it; without one, pixels with alpha
  // below 128 are skipped. Absent when nothing was counted. The background is
  // the most frequent colour; the foreground, among the colours far enough
  // from it that cover a meaningful share, the one that differs most from it,
  // so that anti-aliased blends of text and background never stand for the text.
  static std::optional<Sample> sample(const PixelRaster& raster, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                      std::int64_t y1, const std::optional<SampledColor>& backdrop);

  // A copy of the tree in which every node with a non-empty frame carries the
  // colours sampled under it ("color.background", and "color.foreground" with
  // "color.contrast" when a foreground was found). Node coordinates are shifted
  // by the offsets (points), then multiplied by the scale (pixels per point).
  static SemanticNode annotate(const SemanticNode& tree, const PixelRaster& raster, double scale, double offsetX,
                               double offsetY, const std::optional<SampledColor>& backdrop);
  // The same on the tree itself, for a caller that keeps no uncoloured copy.
  static void annotateInPlace(SemanticNode& tree, const PixelRaster& raster, double scale, double offsetX,
                              double offsetY, const std::optional<SampledColor>& backdrop);
};

}  // namespace quorbelui
