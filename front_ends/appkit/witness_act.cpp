#include "front_ends/appkit/witness_act.hpp"

#include "runtime/output/output_sink.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "runtime/environment/command_environment.hpp"
#include "kernel/delta/tree_diff.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "witness/reading/ax_reader_failure.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kTargetNotFoundStart = "no element at structural path '";
constexpr std::string_view kTargetNotFoundMiddle = "' in the witnessed tree; actionable paths: ";
constexpr std::string_view kNoActionablePaths = "(none)";
constexpr std::string_view kNotTrusted =
    "Accessibility is not granted to the process running quorbelui; --act needs it";
constexpr std::string_view kUnknownActVerb = "unknown verb '";
constexpr std::string_view kCouldNotActOn = "could not act on '";
constexpr std::string_view kNoEffectMiddle = " was delivered to ";
constexpr std::string_view kNoEffectEnd = " but the witnessed tree did not change; input delivery is not an outcome";
constexpr std::string_view kNoEffectSuggestion = "check the element is the one that handles ";
constexpr std::string_view kNoEffectSuggestionEnd = ", or that it is enabled";
constexpr std::string_view kNoChange = "no change";
constexpr std::string_view kCannotEncodeActReport = "quorbelui: could not encode act report: ";
constexpr std::string_view kWitnessActLinePrefix = "quorbelui: ";
constexpr std::string_view kWitnessActVerb = "witness";
constexpr double kWitnessActLifetime = 30;
constexpr double kWitnessActReadyTimeout = 20;
constexpr double kWitnessActSettleTimeout = 3;

bool elementNotFound(const witness::AXReaderFailure& failure) {
  return failure.errorCase() == witness::AXReaderFailure::Case::elementNotFound;
}

}  // namespace

ActFailure ActFailure::targetNotFound(const std::string& path, const std::vector<std::string>& actionable) {
  std::string paths;
  for (const std::string& target : actionable) paths += (paths.empty() ? "" : ", ") + target;
  return ActFailure(Case::targetNotFound, std::string(kTargetNotFoundStart) + path +
                                              std::string(kTargetNotFoundMiddle) +
                                              (paths.empty() ? std::string(kNoActionablePaths) : paths));
}

ActFailure ActFailure::other(const std::string& message) { return ActFailure(Case::other, message); }

ActFailure ActFailure::notTrusted() { return ActFailure(Case::notTrusted, std::string(kNotTrusted)); }

witness::WitnessActObservation witnessAct(const std::string& runner, const std::string& subject,
                                          const WitnessActRequest& request) {
  const std::optional<witness::AXAction> action = request.action();
  if (!action) throw ActFailure::other(std::string(kUnknownActVerb) + request.verb + "'");
  const witness::WitnessHostProcess host{runner, kWitnessActLifetime, {std::string(kWitnessActVerb)}};
  try {
    return host.act(subject, request.path, *action, kWitnessActReadyTimeout, kWitnessActSettleTimeout);
  } catch (const witness::AXReaderFailure& failure) {
    if (!elementNotFound(failure)) throw;
  }
  std::vector<std::string> actionable;
  try {
    actionable = witness::WitnessHostProcess::actionableTargets(host.readTree(subject, kWitnessActReadyTimeout));
  } catch (const std::exception&) {
    actionable.clear();
  }
  throw ActFailure::targetNotFound(request.path, actionable);
}

witness::WitnessActObservation observeWitnessAct(const AppKitCommand::WitnessAccess& access, const std::string& runner,
                                                 const std::string& subject, const WitnessActRequest& request) {
  if (!access.available || !access.available()) throw ActFailure::notTrusted();
  try {
    return access.act(runner, subject, request);
  } catch (const ActFailure&) {
    throw;
  } catch (const std::exception& error) {
    throw ActFailure::other(std::string(kCouldNotActOn) + subject + "': " + error.what());
  }
}

WitnessActReport judgeWitnessAct(const witness::WitnessActObservation& observation, const WitnessActRequest& request,
                                 const std::string& subject, double viewportWidth, double viewportHeight) {
  Quorbel before = judgeWithStandardRules(observation.before, viewportWidth, viewportHeight, subject, false);
  Quorbel after = judgeWithStandardRules(observation.after, viewportWidth, viewportHeight, subject, false);
  if (!observation.changed) {
    after.findings.push_back(
        Finding{std::string(WitnessActRequest::noEffectRule), Finding::Severity::error, request.path,
                request.verb + std::string(kNoEffectMiddle) + request.path + std::string(kNoEffectEnd),
                std::string(kNoEffectSuggestion) + request.verb + std::string(kNoEffectSuggestionEnd)});
    after.status = Quorbel::Status::fail;
  }
  return WitnessActReport{subject,
                          request.verb,
                          request.path,
                          observation.changed,
                          TreeDiff::compute(observation.before, observation.after),
                          std::move(before),
                          std::move(after)};
}

ExitCode runWitnessAct(const AppKitCommand& command, const WitnessActRequest& request, const std::string& subject,
                       const CommandEnvironment& environment, bool pretty, bool summary) {
  OutputSink& output = environment.output();
  std::optional<WitnessActReport> judged;
  try {
    const witness::WitnessActObservation observation =
        observeWitnessAct(command.access, command.runner, subject, request);
    judged = judgeWitnessAct(observation, request, subject, command.viewportWidth, command.viewportHeight);
  } catch (const std::exception& failure) {
    output.writeError(std::string(kWitnessActLinePrefix) + failure.what() + "\n");
    return ExitCode::couldNotVerify;
  }
  const WitnessActReport& report = *judged;
  if (summary) {
    output.writeOut(report.verb + " " + report.path + ": " +
                    (report.changed ? report.delta.summary() : std::string(kNoChange)) +
                    "\nbefore: " + (report.before.status == Quorbel::Status::fail ? "FAIL" : "PASS") +
                    "\nafter: " + QuorbelOutput::humanReadable(report.after));
  } else {
    std::string json;
    try {
      json = QuorbelOutput::json(report, pretty);
    } catch (const std::exception& error) {
      output.writeError(std::string(kCannotEncodeActReport) + error.what() + "\n");
      return ExitCode::couldNotVerify;
    }
    output.writeOut(json);
  }
  const bool passed = report.changed && report.after.status == Quorbel::Status::pass;
  return passed ? ExitCode::pass : ExitCode::quorbelFailed;
}

}  // namespace quorbelui::cli
