#include "cli/commands/judge_command.hpp"

#include "cli/command_line/command_runner.hpp"
#include "cli/command_line/quorbel_output.hpp"
#include "cli/commands/tree_input.hpp"
#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

Quorbel JudgeCommand::judge(const SemanticNode& tree, double viewportWidth, double viewportHeight,
                            const std::string& scenarioName, bool requiresProbedNodes) {
  double width = viewportWidth > 0 ? viewportWidth : tree.frame.width;
  double height = viewportHeight > 0 ? viewportHeight : tree.frame.height;
  LintContext context = LintContext::macOS(Rect{0, 0, width, height}, scenarioName);
  context.requiresProbedNodes = requiresProbedNodes;
  return RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
}

ExitCode JudgeCommand::run(const CommandEnvironment& environment, bool pretty, bool summary) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    // The input is released once the tree is read, and the tree once it is judged.
    Quorbel quorbel = [&] {
      SemanticNode tree = readSemanticNode(readTreeInput(treePath));
      return judge(tree, viewportWidth, viewportHeight, scenarioName, !externallyObserved);
    }();
    if (summary) output.writeOut(QuorbelOutput::humanReadable(quorbel));
    else QuorbelOutput::writeJson(output, quorbel, pretty);
    return quorbel.status == Quorbel::Status::pass ? ExitCode::pass : ExitCode::quorbelFailed;
  });
}

}  // namespace quorbelui::cli
