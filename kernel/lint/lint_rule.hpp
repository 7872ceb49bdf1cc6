#pragma once
// The interface every rule implements.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kernel/lint/flat_tree.hpp"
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
  // The same findings appended to `findings`, judged on the run's flat view of
  // the tree. A rule that does not read the view judges the whole tree.
  virtual void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const {
    std::optional<SemanticNode> assembled;
    std::vector<Finding> found = evaluate(tree.wholeTree(assembled), context);
    findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
};

// Rules are shared read-only values, so one list can mix rules of any kind.
using LintRuleList = std::vector<std::shared_ptr<const LintRule>>;

// Base of a rule kind that declares its id as the constant `Kind::id`.
template <typename Kind>
class RuleKind : public LintRule {
 public:
  std::string_view id() const override { return Kind::id; }
};

// Base of a rule kind that judges the flat view: judging a tree on its own
// builds the view of that tree first.
template <typename Kind>
class FlatRuleKind : public RuleKind<Kind> {
 public:
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const final {
    std::vector<Finding> findings;
    this->appendFindings(FlatTree(root), context, findings);
    return findings;
  }
};

}  // namespace quorbelui
