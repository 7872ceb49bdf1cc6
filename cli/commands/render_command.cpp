#include "cli/commands/render_command.hpp"

#include "cli/command_line/command_runner.hpp"
#include "cli/command_line/quorbel_output.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

ExitCode RenderCommand::run(const CommandEnvironment& environment, bool pretty) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    const SemanticNode tree = environment.engine().render(scenario, std::nullopt, QuorbelEngine::baselineDeadline);
    QuorbelOutput::writeJson(output, tree, pretty);
    return ExitCode::pass;
  });
}

}  // namespace quorbelui::cli
