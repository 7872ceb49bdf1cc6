#include "cli/commands/render_command.hpp"

#include "cli/command_line/command_runner.hpp"
#include "cli/command_line/quorbel_output.hpp"
#include "cli/commands/pixel_render.hpp"
#include "kernel/pixels/color_sampler.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "probe/pixels/decode_capture.hpp"

namespace quorbelui::cli {

namespace {

// Colours are sampled on white, at the capture's pixels per point.
constexpr SampledColor kBackdrop{255, 255, 255};

// The tree annotated with the colours sampled from the capture.
SemanticNode withColors(SemanticNode tree, const probe::PixelCapture& capture) {
  const PixelRaster raster = probe::decodeCapture(capture);
  const double width = tree.frame.width;
  const double scale = width > 0 ? static_cast<double>(capture.pixelsWide) / width : 1.0;
  return ColorSampler::annotate(tree, raster, scale, 0, 0, kBackdrop);
}

PixelRenderReport pixelRender(const CommandEnvironment& environment, const std::string& scenario, bool colors) {
  return renderPixelReport(environment.engine(), scenario, QuorbelEngine::baselineDeadline,
                           environment.pixelCacheHome(), environment.pixelArtifactRoot(),
                           colors ? PixelTreeAnnotation(withColors) : nullptr);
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
