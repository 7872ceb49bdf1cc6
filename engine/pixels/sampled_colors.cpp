#include "engine/pixels/sampled_colors.hpp"

#include "kernel/pixels/color_sampler.hpp"
#include "probe/pixels/decode_capture.hpp"

namespace quorbelui::cli {
namespace {

constexpr SampledColor kSampledColorsBackdrop{255, 255, 255};

}  // namespace

SemanticNode withSampledColors(SemanticNode tree, const probe::PixelCapture& capture) {
  const PixelRaster raster = probe::decodeCapture(capture);
  const double width = tree.frame.width;
  const double scale = width > 0 ? static_cast<double>(capture.pixelsWide) / width : 1.0;
  return ColorSampler::annotate(tree, raster, scale, 0, 0, kSampledColorsBackdrop);
}

SemanticNode renderWithSampledColors(const QuorbelEngine& engine, const std::string& scenario, double deadline,
                                     const std::filesystem::path& cacheHome) {
  QuorbelEngine::RenderedPixels rendered = engine.renderPixels(
      scenario, std::nullopt, deadline, probe::PixelBackend::cacheDisplay, probe::PixelCache::standard(cacheHome));
  return withSampledColors(std::move(rendered.tree), rendered.capture);
}

}  // namespace quorbelui::cli
