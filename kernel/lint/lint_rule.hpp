#pragma once
// The interface every rule implements.

#include <memory>
#include <string_view>
#include <vector>

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

class LintRule {
 public:
  virtual ~LintRule() = default;
  // The id of the rule's kind.
  virtual std::string_view id() const = 0;
  // The rule's findings in its own order; never changes the tree, keeps no state, never throws.
  virtual std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const = 0;
};

// Rules are shared read-only values, so one list can mix rules of any kind.
using LintRuleList = std::vector<std::shared_ptr<const LintRule>>;

// Base of a rule kind that declares its id as the constant `Kind::id`.
template <typename Kind>
class RuleKind : public LintRule {
 public:
  std::string_view id() const override { return Kind::id; }
};

}  // namespace quorbelui
