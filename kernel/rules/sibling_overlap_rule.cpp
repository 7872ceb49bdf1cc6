#include "kernel/rules/sibling_overlap_rule.hpp"

namespace quorbelui {

std::vector<Finding> SiblingOverlapRule::evaluate(const SemanticNode&, const LintContext&) const { return {}; }

}  // namespace quorbelui
