#pragma once
// Runs a list of rules over a tree and issues the quorbel.

#include <string_view>

#include "kernel/lint/flat_tree.hpp"
#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/lint_rule.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

class RuleEngine {
 public:
  RuleEngine() = delete;

  static constexpr std::string_view vacuousQuorbelRule = "vacuous-quorbel";

  // The fifteen standard rules in their fixed order; built once, on first use.
  // Defined with the list in kernel/rules/standard_rules.cpp.
  static const LintRuleList& standardRules();

  // Adds the vacuous finding when required and no probed node is below the root,
  // the incomplete-read finding when the root marks a cut read, then the
  // findings of every rule not disabled, in list order. Never throws.
  static Quorbel run(const LintRuleList& rules, const SemanticNode& on, const LintContext& context, bool includeTree);
  // The same judgement of the tree the view describes, without the tree in the quorbel.
  static Quorbel run(const LintRuleList& rules, const FlatTree& on, const LintContext& context);
};

}  // namespace quorbelui
