#include "cli/commands/verify_command.hpp"

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "kernel/lint/rule_engine.hpp"

namespace quorbelui::cli {

ExitCode VerifyCommand::run(const CommandEnvironment& environment, bool pretty, bool summary) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    const Quorbel quorbel =
        environment.engine().verify(scenario, RuleEngine::standardRules(), useBaseline, std::nullopt,
                                    QuorbelEngine::baselineDeadline, includeTree, crossValidate);
    if (summary)
      output.writeOut(QuorbelOutput::humanReadable(quorbel));
    else
      QuorbelOutput::writeJson(output, quorbel, pretty);
    return quorbel.status == Quorbel::Status::fail ? ExitCode::quorbelFailed : ExitCode::pass;
  });
}

}  // namespace quorbelui::cli
