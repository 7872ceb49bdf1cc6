#include "cli/commands/render_command.hpp"

#include "cli/command_line/command_runner.hpp"
#include "cli/command_line/quorbel_output.hpp"
#include "cli/commands/pixel_render.hpp"
#include "cli/commands/sampled_colors.hpp"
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
