#pragma once
// The fifteen standard rules.

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

// A fresh list of the standard rules in their fixed order (RuleEngine::standardRules shares one).
LintRuleList makeStandardRules();

}  // namespace quorbelui
