#include "flows/running/flow_scenarios.hpp"

#include "kernel/lint/rule_engine.hpp"

namespace quorbelui::cli {

QuorbelEngine::Hosted& EngineFlowScenarios::hosted(const std::string& scenario) {
  if (!hosted_ || hostedName_ != scenario) {
    hosted_.reset();
    hostedName_.reset();
    hosted_.emplace(engine_.host(scenario, std::nullopt, deadline));
    hostedName_ = scenario;
  }
  return *hosted_;
}

SemanticNode EngineFlowScenarios::open(const std::string& scenario) {
  hosted_.reset();
  hostedName_.reset();
  return hosted(scenario).settledTree();
}

probe::StepResult EngineFlowScenarios::act(const std::string& scenario, const probe::ProbeAction& action) {
  return hosted(scenario).act(action, RuleEngine::standardRules(), true);
}

QuorbelEngine::Hosted::Judged EngineFlowScenarios::verify(const std::string& scenario) {
  return hosted(scenario).judge(RuleEngine::standardRules(), false);
}

SemanticNode EngineFlowScenarios::tree(const std::string& scenario) { return hosted(scenario).settledTree(); }

}  // namespace quorbelui::cli
