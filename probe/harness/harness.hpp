#pragma once
// Performs probe actions on one hosted scenario, one at a time: the tree
// before, the action, settling, the tree after, the delta between them and a
// quorbel on the after tree. A failure of the host or of the action becomes a
// failing step with one finding naming the cause; nothing is thrown.

#include <memory>
#include <vector>

#include "kernel/lint/lint_rule.hpp"
#include "probe/harness/step_result.hpp"
#include "probe/host/oracle_host.hpp"
#include "probe/machine/scenario_state_machine.hpp"
#include "probe/harness/walk_result.hpp"

namespace quorbelui::probe {

class Harness {
 public:
  static constexpr const char* actionErrorRule = "probe-action";
  static constexpr const char* hostErrorRule = "oracle-host";
  // The rule of the findings a state-machine walk raises itself.
  static constexpr const char* walkRule = "state-walk";

  Harness(std::shared_ptr<OracleHost> host, LintRuleList rules, bool includeTree)
      : host_(std::move(host)), rules(std::move(rules)), includeTree(includeTree) {}

  // Hosts the scenario itself, with the baseline variant.
  Harness(std::shared_ptr<const QuorbelScenario> scenario, std::optional<Size> viewport, double deadline,
          SettlePolicy settlePolicy, std::shared_ptr<QuorbelClock> clock, LintRuleList rules, bool includeTree,
          foundation::MainLoop& loop = foundation::MainLoop::main())
      : Harness(std::make_shared<OracleHost>(std::move(scenario), viewport, deadline, settlePolicy, std::move(clock),
                                             std::nullopt, loop),
                std::move(rules), includeTree) {}

  OracleHost& host() { return *host_; }

  // `timeoutSeconds` is the settle timeout handed to the host.
  StepResult perform(const ProbeAction& action, double timeoutSeconds);
  // Stops after the first failing step.
  FlowResult run(const std::vector<ProbeAction>& actions, double timeoutSeconds);

  // Judges the machine's initial state as the host shows it, then performs
  // each transition of the path and judges every arrival by the arrived
  // state's expectations on top of the step's own findings; stops at the first
  // failing arrival. Throws the machine's `PathError` before anything happens.
  // The host's visibility requests grow by those of every state.
  WalkResult walk(const ScenarioStateMachine& machine, const std::vector<std::string>& path, double timeoutSeconds);
  // Walks each path on a freshly hosted scenario and clock (deadline 3 s,
  // animations skipped, no trees in the quorbels); the first error ends the call.
  static std::vector<WalkResult> walk(std::shared_ptr<const QuorbelScenario> scenario,
                                      const ScenarioStateMachine& machine,
                                      const std::vector<std::vector<std::string>>& paths, std::optional<Size> viewport,
                                      LintRuleList rules, double timeoutSeconds,
                                      foundation::MainLoop& loop = foundation::MainLoop::main());

 private:
  WalkStep verifyArrival(const MachineState& state, std::optional<StepResult> step, std::optional<std::string> from,
                         std::optional<ProbeAction> action);

  std::shared_ptr<OracleHost> host_;

 public:
  LintRuleList rules;
  bool includeTree = false;
};

}  // namespace quorbelui::probe
