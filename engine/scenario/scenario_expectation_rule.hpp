#pragma once
// The expectations a registered scenario declares, judged as one more rule
// after the rules the caller chose.

#include "kernel/lint/expectation.hpp"
#include "kernel/lint/lint_rule.hpp"

namespace quorbelui::cli {

class ScenarioExpectationRule final : public LintRule {
 public:
  explicit ScenarioExpectationRule(ExpectationSet set) : set(std::move(set)) {}

  std::string_view id() const override { return Expectation::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override {
    return set.evaluate(root, context);
  }

  ExpectationSet set;
};

// The caller's rules, then the scenario's expectations when it declares any.
LintRuleList rulesForScenario(const LintRuleList& rules, const ExpectationSet& expectations);

}  // namespace quorbelui::cli
