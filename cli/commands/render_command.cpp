#include "cli/commands/render_command.hpp"

#include "cli/command_line/command_runner.hpp"
#include "cli/command_line/quorbel_output.hpp"
#include "cli/commands/pixel_artifact.hpp"
#include "cli/commands/pixel_render_report.hpp"
#include "kernel/pixels/color_sampler.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "probe/pixels/decode_capture.hpp"

namespace quorbelui::cli {

namespace {

// Colours are sampled on white, at the capture's pixels per point.
constexpr SampledColor kBackdrop{255, 255, 255};

PixelRenderReport pixelRender(const CommandEnvironment& environment, const std::string& scenario, bool colors) {
  QuorbelEngine::RenderedPixels rendered = environment.engine().renderPixels(
      scenario, std::nullopt, QuorbelEngine::baselineDeadline, probe::PixelBackend::cacheDisplay,
      probe::PixelCache::standard(environment.pixelCacheHome()));
  const std::string image = PixelArtifact::write(rendered.capture, environment.pixelArtifactRoot());
  SemanticNode tree = std::move(rendered.tree);
  if (colors) {
    const PixelRaster raster = probe::decodeCapture(rendered.capture);
    const double width = tree.frame.width;
    const double scale = width > 0 ? static_cast<double>(rendered.capture.pixelsWide) / width : 1.0;
    tree = ColorSampler::annotate(tree, raster, scale, 0, 0, kBackdrop);
  }
  return PixelRenderReport{scenario,
                           std::move(tree),
                           image,
                           rendered.capture.pixelsWide,
                           rendered.capture.pixelsHigh,
                           std::string(probe::rawValue(rendered.capture.backend)),
                           rendered.capture.contentHash,
                           rendered.wasHit};
}

}  // namespace

ExitCode RenderCommand::run(const CommandEnvironment& environment, bool pretty) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    if (pixels) {
      QuorbelOutput::writeJson(output, pixelRender(environment, scenario, colors), pretty);
      return ExitCode::pass;
    }
    const SemanticNode tree = environment.engine().render(scenario, std::nullopt, QuorbelEngine::baselineDeadline);
    QuorbelOutput::writeJson(output, tree, pretty);
    return ExitCode::pass;
  });
}

}  // namespace quorbelui::cli
