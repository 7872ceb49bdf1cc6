#include "kernel/rules/inconsistent_spacing_rule.hpp"

namespace quorbelui {

std::vector<Finding> InconsistentSpacingRule::evaluate(const SemanticNode&, const LintContext&) const { return {}; }

}  // namespace quorbelui
