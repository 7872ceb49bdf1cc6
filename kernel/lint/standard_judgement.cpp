#include "kernel/lint/standard_judgement.hpp"

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/rule_engine.hpp"

namespace quorbelui {

Quorbel judgeWithStandardRules(const SemanticNode& tree, double viewportWidth, double viewportHeight,
                               const std::string& scenarioName, bool requiresProbedNodes) {
  double width = viewportWidth > 0 ? viewportWidth : tree.frame.width;
  double height = viewportHeight > 0 ? viewportHeight : tree.frame.height;
  LintContext context = LintContext::macOS(Rect{0, 0, width, height}, scenarioName);
  context.requiresProbedNodes = requiresProbedNodes;
  return RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
}

}  // namespace quorbelui
