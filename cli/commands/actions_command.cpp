#include "cli/commands/actions_command.hpp"

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "cli/commands/scenario_documents.hpp"

namespace quorbelui::cli {

ExitCode ActionsCommand::run(const CommandEnvironment& environment, bool pretty) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    const auto probes = environment.engine().actionableProbes(scenario, std::nullopt, QuorbelEngine::baselineDeadline);
    QuorbelOutput::writeJson(output, ProbeVerbsDocument{probes}, pretty);
    return ExitCode::pass;
  });
}

}  // namespace quorbelui::cli
