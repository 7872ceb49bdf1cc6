#include "cli/commands/baseline_command.hpp"

#include <string_view>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "cli/commands/scenario_documents.hpp"
#include "engine/documents/tree_document.hpp"
#include "engine/documents/tree_input.hpp"
#include "platform/foundation/shell_quote.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kRemedy = " --update --accept`";
constexpr std::string_view kTreeOption = " --tree ";
constexpr std::string_view kLead = "quorbelui: ";
constexpr std::string_view kAcceptedMiddle = " change(s) about to be accepted as the new baseline for '";
constexpr std::string_view kAcceptedTail = "'\n";
constexpr std::string_view kRefusedMiddle = " change(s) differ from the baseline for '";
constexpr std::string_view kRefusedTail = "' and are NOT accepted without --accept\n";
constexpr std::string_view kFindingIndent = "  ";
constexpr std::string_view kCreated = "created";
constexpr std::string_view kBaselineReplaced = "replaced";

SemanticNode readTree(const std::string& treePath) { return decodeTreeDocument(readTreeInput(treePath)); }

std::string changeLine(const std::string& scenario, std::size_t count, bool accepted) {
  return std::string(kLead) + std::to_string(count) + std::string(accepted ? kAcceptedMiddle : kRefusedMiddle) +
         scenario + std::string(accepted ? kAcceptedTail : kRefusedTail);
}

}  // namespace

std::string namingTreeFile(const std::string& suggestion, const std::string& treePath) {
  const std::string replacement = std::string(kTreeOption) + foundation::shellWord(treePath) + std::string(kRemedy);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = suggestion.find(kRemedy); at != std::string::npos; at = suggestion.find(kRemedy, from)) {
    out.append(suggestion, from, at - from);
    out += replacement;
    from = at + kRemedy.size();
  }
  out.append(suggestion, from, std::string::npos);
  return out;
}

ExitCode BaselineCommand::run(const CommandEnvironment& environment, bool pretty) const {
  OutputSink& output = environment.output();
  const QuorbelEngine& engine = environment.engine();
  return CommandRunner::run(output, [&] {
    if (mode.modeCase == Mode::Case::diff) {
      std::vector<Finding> findings;
      if (treePath) {
        findings = engine.baselineDiff(readTree(*treePath), scenario).findings;
        for (Finding& finding : findings)
          if (finding.suggestion) finding.suggestion = namingTreeFile(finding.suggestion->str(), *treePath);
      } else {
        findings = engine.baselineDiff(scenario).findings;
      }
      QuorbelOutput::writeJson(output, FindingListDocument{findings}, pretty);
      return findings.empty() ? ExitCode::pass : ExitCode::quorbelFailed;
    }
    const SemanticNode tree =
        treePath ? readTree(*treePath) : engine.render(scenario, std::nullopt, QuorbelEngine::baselineDeadline);
    const QuorbelEngine::BaselineCandidate candidate = engine.baselineCandidate(tree, scenario);
    if (candidate.comparison) {
      const std::vector<Finding>& findings = candidate.comparison->findings;
      std::string lines = changeLine(scenario, findings.size(), mode.accepted);
      for (const Finding& finding : findings) lines += std::string(kFindingIndent) + finding.message + "\n";
      output.writeError(lines);
    }
    const BaselineStore::UpdateOutcome outcome = engine.recordBaseline(scenario, candidate.tree, mode.accepted);
    const std::string_view outcomeText =
        outcome == BaselineStore::UpdateOutcome::created ? kCreated : kBaselineReplaced;
    QuorbelOutput::writeJson(output, BaselineOutcomeDocument{scenario, std::string(outcomeText)}, pretty);
    return ExitCode::pass;
  });
}

}  // namespace quorbelui::cli
