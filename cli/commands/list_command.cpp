#include "cli/commands/list_command.hpp"

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "cli/commands/scenario_documents.hpp"

namespace quorbelui::cli {

ExitCode ListCommand::run(const CommandEnvironment& environment, bool pretty) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    const std::vector<std::string> names = environment.engine().scenarioNames();
    if (environment.usesFallbackCatalog()) output.writeError(fallbackCatalogNote);
    QuorbelOutput::writeJson(output, NameListDocument{names}, pretty);
    return ExitCode::pass;
  });
}

}  // namespace quorbelui::cli
