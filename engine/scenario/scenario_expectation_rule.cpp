#include "engine/scenario/scenario_expectation_rule.hpp"

#include <memory>

namespace quorbelui::cli {

LintRuleList rulesForScenario(const LintRuleList& rules, const ExpectationSet& expectations) {
  LintRuleList all = rules;
  if (!expectations.expectations.empty()) all.push_back(std::make_shared<ScenarioExpectationRule>(expectations));
  return all;
}

}  // namespace quorbelui::cli
