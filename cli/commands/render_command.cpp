#include "cli/commands/render_command.hpp"

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "engine/pixels/pixel_render.hpp"
#include "engine/pixels/sampled_colors.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

namespace {

PixelRenderReport pixelRender(const CommandEnvironment& environment, const std::string& scenario, bool colors) {
  return renderPixelReport(environment.engine(), scenario, QuorbelEngine::baselineDeadline,
                           environment.pixelCacheHome(), environment.pixelArtifactRoot(),
                           colors ? PixelTreeAnnotation(withSampledColors) : nullptr);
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
