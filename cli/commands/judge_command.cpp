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
    // The input is released once the tree is read, and the tree once it is judged.
    Quorbel quorbel = [&] {
      SemanticNode tree = readSemanticNode(readTreeInput(treePath));
      return judgeWithStandardRules(tree, viewportWidth, viewportHeight, scenarioName, !externallyObserved);
    }();
    if (summary)
      output.writeOut(QuorbelOutput::humanReadable(quorbel));
    else
      QuorbelOutput::writeJson(output, quorbel, pretty);
    return quorbel.status == Quorbel::Status::pass ? ExitCode::pass : ExitCode::quorbelFailed;
  });
}

}  // namespace quorbelui::cli
