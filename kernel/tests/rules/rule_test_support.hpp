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

// The findings of a rule that lists at most 1000: the first 1000, then one
// finding on the root that counts the rest.
inline std::vector<Finding> listedAsCapped(std::vector<Finding> findings, const SemanticNode& root) {
  constexpr std::size_t cap = 1000;
  if (findings.size() <= cap) return findings;
  std::size_t rest = findings.size() - cap;
  Finding closing{findings.front().rule, findings.front().severity, root.id.empty() ? root.structuralPath : root.id,
                  rest == 1 ? "1 more finding of this rule was left out after the first 1000 — fix the listed ones or "
                              "judge a smaller part of the tree to see it"
                            : std::to_string(rest) +
                                  " more findings of this rule were left out after the first 1000 — fix the listed "
                                  "ones or judge a smaller part of the tree to see them",
                  std::nullopt};
  findings.resize(cap);
  findings.push_back(std::move(closing));
  return findings;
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
