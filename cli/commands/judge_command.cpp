#include "cli/commands/judge_command.hpp"

#include "cli/command_line/command_runner.hpp"
#include "cli/command_line/quorbel_output.hpp"
#include "cli/commands/tree_input.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

ExitCode JudgeCommand::run(const CommandEnvironment& environment, bool pretty, bool summary) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    // The input and the tree are released before the document is built, so it reuses their memory.
    Quorbel quorbel = judgeWithStandardRules(readSemanticNode(readTreeInput(treePath)), viewportWidth,
                                             viewportHeight, scenarioName, !externallyObserved);
    output.writeOut(summary ? QuorbelOutput::humanReadable(quorbel) : QuorbelOutput::json(quorbel, pretty));
    return quorbel.status == Quorbel::Status::pass ? ExitCode::pass : ExitCode::quorbelFailed;
  });
}

}  // namespace quorbelui::cli
