#include "probe/harness/harness.hpp"

#include "kernel/delta/tree_diff.hpp"
#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "probe/scenario/probe_action_error.hpp"

namespace quorbelui::probe {
namespace {

constexpr const char* kBeforeFailed = "failed to capture before-tree: ";
constexpr const char* kBeforeSuggestion = "Raise OracleHost.deadline or fix the scenario body.";
constexpr const char* kAfterFailed = "failed to capture after-tree: ";
constexpr const char* kAfterSuggestion = "Raise OracleHost.deadline or inspect settle signals.";
constexpr const char* kActionSuggestion =
    "Register a compatible binding with .quorbelProbe(..., action:) for this probe id.";
constexpr const char* kActionFailed = "action failed: ";
constexpr const char* kTimedOutMessage = "settle timed out";

Finding errorFinding(const char* rule, std::string node, std::string message, std::optional<std::string> suggestion) {
  return Finding{rule, Finding::Severity::error, std::move(node), std::move(message), std::move(suggestion)};
}

std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return caught.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

StepResult Harness::perform(const ProbeAction& action, double timeoutSeconds) {
  foundation::MainLoop& loop = host_->loop();
  const foundation::LoopTime start = loop.now();
  const std::string& probeID = action.probeID();
  const auto elapsed = [&loop, start] { return milliseconds(loop.now() - start); };
  const auto failedStep = [&](Finding finding, std::optional<SemanticNode> tree, Quorbel::Timing timing) {
    return Quorbel(host_->scenarioName(), {std::move(finding)}, std::chrono::system_clock::now(), std::move(tree),
                   TreeDelta{}, timing);
  };

  SemanticNode before;
  try {
    before = host_->currentTree();
  } catch (const std::exception& error) {
    const double ms = elapsed();
    Quorbel quorbel =
        failedStep(errorFinding(hostErrorRule, probeID, kBeforeFailed + std::string(error.what()), kBeforeSuggestion),
                   std::nullopt, {ms, std::nullopt, std::nullopt});
    return {probeID, SemanticNode{}, std::nullopt, SettleResult::timedOut({}), {}, std::move(quorbel), ms};
  }

  std::optional<Finding> lateMutation = host_->takeLateMutationFinding();

  try {
    host_->apply(action);
  } catch (const ProbeActionError& error) {
    Quorbel quorbel = failedStep(errorFinding(actionErrorRule, error.probeID(), error.description(), kActionSuggestion),
                                 includeTree ? std::optional(before) : std::nullopt, {0.0, 0.0, std::nullopt});
    return {probeID, before, before, SettleResult::settled({}), {}, std::move(quorbel), elapsed()};
  } catch (...) {
    Quorbel quorbel = failedStep(
        errorFinding(actionErrorRule, probeID, kActionFailed + describe(std::current_exception()), std::nullopt),
        includeTree ? std::optional(before) : std::nullopt, {0.0, std::nullopt, std::nullopt});
    return {probeID, before, before, SettleResult::settled({}), {}, std::move(quorbel), elapsed()};
  }

  const foundation::LoopTime settleStart = loop.now();
  const SettleResult settle = host_->settle(timeoutSeconds);
  const double settleMs = milliseconds(loop.now() - settleStart);

  if (!settle.isSettled()) {
    const std::optional<SemanticNode> latest = host_->latestTree();
    const TreeDelta delta = latest ? TreeDiff::compute(before, *latest) : settle.lastDelta;
    std::optional<Quorbel> quorbel = host_->timeoutQuorbel(settle, settleMs);
    if (!quorbel) {
      quorbel = Quorbel(host_->scenarioName(),
                        {errorFinding(Quiescence::timeoutRule, probeID, kTimedOutMessage, std::nullopt)},
                        std::chrono::system_clock::now(), includeTree ? latest : std::nullopt, delta,
                        {settleMs, std::nullopt, std::nullopt});
    }
    if (includeTree) quorbel->tree = latest;
    quorbel->delta = delta;
    return {probeID, before, latest, settle, delta, std::move(*quorbel), elapsed()};
  }

  SemanticNode after;
  try {
    after = host_->currentTree();
  } catch (const std::exception& error) {
    Quorbel quorbel =
        failedStep(errorFinding(hostErrorRule, probeID, kAfterFailed + std::string(error.what()), kAfterSuggestion),
                   std::nullopt, {settleMs, std::nullopt, std::nullopt});
    return {probeID, before, std::nullopt, settle, {}, std::move(quorbel), elapsed()};
  }

  const TreeDelta delta = TreeDiff::compute(before, after);
  const LintContext context = LintContext::macOS(after.frame, host_->scenarioName());
  Quorbel quorbel = RuleEngine::run(rules, after, context, includeTree);
  quorbel.delta = delta;
  quorbel.timing.settleMs = settleMs;
  if (lateMutation) quorbel.findings.push_back(std::move(*lateMutation));
  return {probeID, before, after, settle, delta, std::move(quorbel), elapsed()};
}

FlowResult Harness::run(const std::vector<ProbeAction>& actions, double timeoutSeconds) {
  FlowResult flow;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    flow.steps.push_back(perform(actions[i], timeoutSeconds));
    if (flow.steps.back().status() == Quorbel::Status::fail) {
      flow.stoppedEarly = i + 1 < actions.size();
      break;
    }
  }
  return flow;
}

}  // namespace quorbelui::probe
