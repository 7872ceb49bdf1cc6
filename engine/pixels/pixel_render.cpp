#include "engine/pixels/pixel_render.hpp"

#include "engine/pixels/pixel_artifact.hpp"

namespace quorbelui::cli {

PixelRenderReport renderPixelReport(const QuorbelEngine& engine, const std::string& scenario, double deadline,
                                    const std::filesystem::path& cacheHome, const std::filesystem::path& artifactRoot,
                                    const PixelTreeAnnotation& annotate) {
  QuorbelEngine::RenderedPixels rendered = engine.renderPixels(
      scenario, std::nullopt, deadline, probe::PixelBackend::cacheDisplay, probe::PixelCache::standard(cacheHome));
  std::string image = PixelArtifact::write(rendered.capture, artifactRoot);
  SemanticNode tree = annotate ? annotate(std::move(rendered.tree), rendered.capture) : std::move(rendered.tree);
  return PixelRenderReport{scenario,
                           std::move(tree),
                           std::move(image),
                           rendered.capture.pixelsWide,
                           rendered.capture.pixelsHigh,
                           std::string(probe::rawValue(rendered.capture.backend)),
                           rendered.capture.contentHash,
                           rendered.wasHit};
}

}  // namespace quorbelui::cli
