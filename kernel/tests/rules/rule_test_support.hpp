#pragma once
// Shared checks for the rule tests: findings summarised as one line each, and
// a rule's examples checked as a table.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/lint_rule.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui::testing {

// "<nodeID> <severity>: <message>"
inline std::string summary(const Finding& finding) {
  return finding.nodeID + " " + std::string(Finding::text(finding.severity)) + ": " + finding.message;
}

inline std::vector<std::string> summaries(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings) lines.push_back(summary(finding));
  return lines;
}

using Lines = std::vector<std::string>;

// A tree and the summaries of the findings a rule gives on it.
struct Example {
  std::string what;
  SemanticNode tree;
  Lines expected;
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 844}, "examples");
};

inline void check(const LintRule& rule, const std::vector<Example>& examples) {
  for (const Example& e : examples) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(summaries(rule.evaluate(e.tree, e.context)), e.expected);
  }
}

// A rule that forwards to another and counts its calls.
class CountingRule final : public LintRule {
 public:
  explicit CountingRule(std::shared_ptr<const LintRule> inner) : inner_(std::move(inner)) {}
  std::string_view id() const override { return inner_->id(); }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override {
    ++calls;
    return inner_->evaluate(root, context);
  }
  mutable int calls = 0;

 private:
  std::shared_ptr<const LintRule> inner_;
};

}  // namespace quorbelui::testing
