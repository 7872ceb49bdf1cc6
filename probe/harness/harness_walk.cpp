// The harness's state-machine walks.

#include <chrono>

#include "kernel/lint/lint_context.hpp"
#include "probe/harness/harness.hpp"

namespace quorbelui::probe {
namespace {

constexpr double kWalkHostDeadline = 3.0;
constexpr const char* kEntryCaptureFailed = "could not capture the tree for entry state '";
constexpr const char* kEntryCaptureSuggestion = "raise OracleHost.deadline or fix the scenario body";
constexpr const char* kNoTreeAfterMove = "no tree after the move to '";
constexpr const char* kNoTreeAfterMoveEnd = "', so arrival is unverified";
constexpr const char* kNoTreeSuggestion = "inspect the step's settle result";

}  // namespace

WalkResult Harness::walk(const ScenarioStateMachine& machine, const std::vector<std::string>& path,
                         double timeoutSeconds) {
  const std::vector<Transition> transitions = machine.resolve(path);
  const MachineState* initial = machine.state(machine.initial());
  if (initial == nullptr) throw ScenarioStateMachine::PathError::unresolvableState(machine.initial());
  for (const auto& [name, state] : machine.states()) {
    const std::set<std::string> requests = state.expectations.visibilityRequests();
    host_->visibilityRequests.insert(requests.begin(), requests.end());
  }
  std::vector<const MachineState*> targets;
  for (const Transition& transition : transitions) {
    const MachineState* target = machine.state(transition.to);
    if (target == nullptr) throw ScenarioStateMachine::PathError::unresolvableState(transition.to);
    targets.push_back(target);
  }

  WalkResult result{{}, path, {}, false};
  result.steps.push_back(verifyArrival(*initial, std::nullopt, std::nullopt, std::nullopt));
  if (result.steps.back().status() == Quorbel::Status::fail) {
    result.stoppedEarly = !transitions.empty();
  } else {
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      StepResult step = perform(transitions[i].action, timeoutSeconds);
      result.steps.push_back(verifyArrival(*targets[i], std::move(step), transitions[i].from, transitions[i].action));
      if (result.steps.back().status() == Quorbel::Status::fail) {
        result.stoppedEarly = i + 1 < transitions.size();
        break;
      }
    }
  }
  result.scenario = host_->scenarioName();
  return result;
}

std::vector<WalkResult> Harness::walk(std::shared_ptr<const QuorbelScenario> scenario,
                                      const ScenarioStateMachine& machine,
                                      const std::vector<std::vector<std::string>>& paths, std::optional<Size> viewport,
                                      LintRuleList rules, double timeoutSeconds, foundation::MainLoop& loop) {
  std::vector<WalkResult> results;
  for (const std::vector<std::string>& path : paths) {
    Harness harness(scenario, viewport, kWalkHostDeadline, SettlePolicy::skipAnimations,
                    std::make_shared<QuorbelClock>(), rules, false, loop);
    results.push_back(harness.walk(machine, path, timeoutSeconds));
  }
  return results;
}

WalkStep Harness::verifyArrival(const MachineState& state, std::optional<StepResult> step,
                                std::optional<std::string> from, std::optional<ProbeAction> action) {
  const auto walkFinding = [&state](std::string message, const char* suggestion) {
    return Finding{walkRule, Finding::Severity::error, state.name, std::move(message), suggestion};
  };

  std::vector<Finding> findings;
  std::optional<SemanticNode> tree;
  if (step) {
    findings = step->quorbel.findings;
    tree = step->after;
  } else {
    try {
      tree = host_->currentTree();
    } catch (const std::exception& error) {
      findings.push_back(walkFinding(kEntryCaptureFailed + state.name + "': " + error.what(), kEntryCaptureSuggestion));
    }
  }

  if (tree) {
    const LintContext context = LintContext::macOS(tree->frame, host_->scenarioName() + " [" + state.name + "]");
    std::vector<Finding> failed = state.expectations.evaluate(*tree, context);
    findings.insert(findings.end(), std::make_move_iterator(failed.begin()), std::make_move_iterator(failed.end()));
  } else if (step) {
    findings.push_back(walkFinding(kNoTreeAfterMove + state.name + kNoTreeAfterMoveEnd, kNoTreeSuggestion));
  }

  const double settleMs = step ? step->quorbel.timing.settleMs.value_or(0) : 0;
  TreeDelta delta = step ? step->delta : TreeDelta{};
  Quorbel quorbel(host_->scenarioName(), std::move(findings), std::chrono::system_clock::now(),
                  includeTree ? std::move(tree) : std::nullopt, std::move(delta),
                  {settleMs, std::nullopt, std::nullopt});
  return WalkStep{std::move(from), state.name, std::move(action), std::move(step), std::move(quorbel)};
}

}  // namespace quorbelui::probe
