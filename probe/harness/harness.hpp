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

namespace quorbelui::probe {

class Harness {
 public:
  static constexpr const char* actionErrorRule = "probe-action";
  static constexpr const char* hostErrorRule = "oracle-host";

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

 private:
  std::shared_ptr<OracleHost> host_;

 public:
  LintRuleList rules;
  bool includeTree = false;
};

}  // namespace quorbelui::probe
