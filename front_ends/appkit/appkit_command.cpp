#include "front_ends/appkit/appkit_command.hpp"

#include "appkit/subjects/placeholder_inputs.hpp"
#include "runtime/output/output_sink.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "front_ends/appkit/witness_act.hpp"
#include "runtime/environment/command_environment.hpp"
#include "runtime/sandbox/system_access_denial.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kAppKitLinePrefix = "quorbelui: ";
constexpr std::string_view kCannotEncodeTree = "could not encode tree: ";
constexpr std::string_view kCannotEncodeQuorbel = "could not encode quorbel: ";
constexpr std::string_view kActDeniesSandbox =
    "--deny-system-access cannot be combined with --act: acting starts the subject outside the sandbox";
constexpr std::string_view kActNeedsWitness = "--act acts through accessibility; pass --witness";
constexpr std::string_view kUnnamedContentSuggestion =
    "grant Accessibility to the process running quorbelui, or pass --witness to require it";

ExitCode refuseWithLine(OutputSink& output, const std::string& message) {
  output.writeError(std::string(kAppKitLinePrefix) + message + "\n");
  return ExitCode::couldNotVerify;
}

}  // namespace

Quorbel AppKitCommand::judgeTree(const ObtainedTree& obtained, const std::string& subject, double viewportWidth,
                                 double viewportHeight) {
  Quorbel quorbel =
      judgeWithStandardRules(obtained.tree, viewportWidth, viewportHeight, subject, !isWitnessedTree(obtained.tree));
  // All warnings: the status the rules set stands.
  if (obtained.fallback)
    quorbel.findings.push_back(Finding{std::string(unnamedContentRule), Finding::Severity::warning, "root",
                                       *obtained.fallback, std::string(kUnnamedContentSuggestion)});
  if (auto placeholders = appkit::PlaceholderInputs::finding(obtained.tree, subject))
    quorbel.findings.push_back(*placeholders);
  if (auto denied = SystemAccessDenial::deniedFinding(obtained.tree, subject)) quorbel.findings.push_back(*denied);
  return quorbel;
}

ExitCode AppKitCommand::run(const CommandEnvironment& environment, bool pretty, bool summary) const {
  OutputSink& output = environment.output();
  try {
    if (!subject) {
      auto list = runRunner(runner, {"list"}, denySystemAccess, std::string(SystemAccessDenial::kSandboxTool),
                            timeLimit, outputCap);
      if (auto* failed = std::get_if<Failed>(&list)) return refuseWithLine(output, failed->message);
      output.writeOut(std::get<std::string>(list));
      return ExitCode::pass;
    }
    if (act) {
      if (denySystemAccess) return refuseWithLine(output, std::string(kActDeniesSandbox));
      if (channel != Channel::accessibility) return refuseWithLine(output, std::string(kActNeedsWitness));
      return runWitnessAct(*this, *act, *subject, environment, pretty, summary);
    }
    Obtained obtained = obtainTree(runner, *subject, access, channel, colors, denySystemAccess);
    if (auto* failed = std::get_if<Failed>(&obtained)) return refuseWithLine(output, failed->message);
    const ObtainedTree& tree = std::get<ObtainedTree>(obtained);
    if (tree.note) output.writeError(std::string(kAppKitLinePrefix) + *tree.note + "\n");
    if (!judge) {
      std::string json;
      try {
        json = QuorbelOutput::json(tree.tree, pretty);
      } catch (const std::exception& error) {
        return refuseWithLine(output, std::string(kCannotEncodeTree) + error.what());
      }
      output.writeOut(json);
      return ExitCode::pass;
    }
    Quorbel quorbel = judgeTree(tree, *subject, viewportWidth, viewportHeight);
    if (summary) {
      output.writeOut(QuorbelOutput::humanReadable(quorbel));
    } else {
      std::string json;
      try {
        json = QuorbelOutput::json(quorbel, pretty);
      } catch (const std::exception& error) {
        return refuseWithLine(output, std::string(kCannotEncodeQuorbel) + error.what());
      }
      output.writeOut(json);
    }
    return quorbel.status == Quorbel::Status::fail ? ExitCode::quorbelFailed : ExitCode::pass;
  } catch (const std::exception& error) {
    // An output that refuses its text, or a judge that fails: the command still never throws.
    return refuseWithLine(output, error.what());
  }
}

}  // namespace quorbelui::cli
