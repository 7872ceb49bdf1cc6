#include "cli/commands/live_judge_command.hpp"

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/capture/window_capture_failure.hpp"

namespace quorbelui::cli {
namespace live_judge_texts {

constexpr std::string_view kAllSurfaces = "all";
constexpr std::string_view kOneSurfaceAtATime = "all (judge one surface at a time; inspect --surface all lists them)";
constexpr std::string_view kColorsSkippedRule = "colors-skipped";
constexpr std::string_view kColorsSkippedLead = "colour sampling skipped: ";
constexpr std::string_view kColorsSkippedSuggestion =
    "grant Screen Recording to the process running quorbelui; colour findings are absent from this quorbel";
constexpr std::string_view kVacuousRule = "live-observation-vacuous";
constexpr std::string_view kVacuousMessage =
    "The accessibility tree holds no element beyond its window and hosting groups, so nothing was observed and zero "
    "findings would not mean the UI is correct.";
constexpr std::string_view kVacuousSuggestion =
    "check the app exposes accessibility elements, or inspect another --surface";

}  // namespace live_judge_texts

namespace {

// Whether no node below the root is more than a container or a spacer.
bool holdsOnlyGroups(const SemanticNode& tree) {
  std::vector<const SemanticNode*> nodes = tree.flattened();
  for (std::size_t index = 1; index < nodes.size(); ++index) {
    Role::Kind kind = nodes[index]->role.kind();
    if (kind != Role::Kind::container && kind != Role::Kind::spacer) return false;
  }
  return true;
}

bool skipsColors(const witness::WindowCaptureFailure& failure) {
  using Case = witness::WindowCaptureFailure::Case;
  return failure.errorCase() == Case::screenRecordingDenied || failure.errorCase() == Case::captureLacksWindow;
}

}  // namespace

std::pair<SemanticNode, std::vector<Finding>> LiveJudgeCommand::observe(LiveServices& services, long pid) const {
  if (!colors) return {target.readTree(services, pid, false), {}};
  try {
    return {target.readTree(services, pid, true), {}};
  } catch (const witness::WindowCaptureFailure& failure) {
    if (!skipsColors(failure)) throw;
    Finding skipped{std::string(live_judge_texts::kColorsSkippedRule), Finding::Severity::warning, "",
                    std::string(live_judge_texts::kColorsSkippedLead) + failure.what(),
                    std::string(live_judge_texts::kColorsSkippedSuggestion)};
    return {target.readTree(services, pid, false), {std::move(skipped)}};
  }
}

Quorbel LiveJudgeCommand::judge(const SemanticNode& tree, std::vector<Finding> observed) const {
  Quorbel quorbel = judgeWithStandardRules(tree, viewportWidth, viewportHeight, scenarioName, false);
  quorbel.findings.insert(quorbel.findings.end(), std::make_move_iterator(observed.begin()),
                          std::make_move_iterator(observed.end()));
  if (holdsOnlyGroups(tree))
    quorbel.findings.push_back({std::string(live_judge_texts::kVacuousRule), Finding::Severity::error,
                                tree.id.empty() ? tree.structuralPath : tree.id,
                                std::string(live_judge_texts::kVacuousMessage),
                                std::string(live_judge_texts::kVacuousSuggestion)});
  quorbel.status = Quorbel::derivedStatus(quorbel.findings);
  return quorbel;
}

ExitCode LiveJudgeCommand::perform(LiveServices& services, OutputSink& output, bool pretty, bool summary) const {
  if (foundation::toLowerCase(target.surface) == live_judge_texts::kAllSurfaces)
    throw LiveTarget::Problem::badSurface(std::string(live_judge_texts::kOneSurfaceAtATime));
  if (!witness::Surface::fromArgument(target.surface)) throw LiveTarget::Problem::badSurface(target.surface);
  auto [tree, observed] = target.withPid(services, {}, [&](long pid) { return observe(services, pid); });
  Quorbel quorbel = judge(tree, std::move(observed));
  if (summary)
    output.writeOut(QuorbelOutput::humanReadable(quorbel));
  else
    QuorbelOutput::writeJson(output, quorbel, pretty);
  return quorbel.status == Quorbel::Status::pass ? ExitCode::pass : ExitCode::quorbelFailed;
}

ExitCode LiveJudgeCommand::run(const CommandEnvironment& environment, LiveServices& services, bool pretty,
                               bool summary) const {
  return CommandRunner::run(environment.output(),
                            [&] { return perform(services, environment.output(), pretty, summary); });
}

}  // namespace quorbelui::cli
