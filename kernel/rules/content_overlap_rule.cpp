#include "kernel/rules/content_overlap_rule.hpp"

namespace quorbelui {

std::vector<Finding> ContentOverlapRule::evaluate(const SemanticNode&, const LintContext&) const { return {}; }

}  // namespace quorbelui
