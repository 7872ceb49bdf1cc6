#include "kernel/lint/standard_judgement.hpp"

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/rule_engine.hpp"

namespace quorbelui {

namespace {

// A viewport side that is not greater than 0 is the root frame's own.
LintContext standardContext(const Rect& rootFrame, double viewportWidth, double viewportHeight,
                            const std::string& scenarioName, bool requiresProbedNodes) {
  double width = viewportWidth > 0 ? viewportWidth : rootFrame.width;
  double height = viewportHeight > 0 ? viewportHeight : rootFrame.height;
  LintContext context = LintContext::macOS(Rect{0, 0, width, height}, scenarioName);
  context.requiresProbedNodes = requiresProbedNodes;
  return context;
}

}  // namespace

Quorbel judgeWithStandardRules(const SemanticNode& tree, double viewportWidth, double viewportHeight,
                               const std::string& scenarioName, bool requiresProbedNodes) {
  return RuleEngine::run(RuleEngine::standardRules(), tree,
                         standardContext(tree.frame, viewportWidth, viewportHeight, scenarioName, requiresProbedNodes),
                         false);
}

Quorbel judgeWithStandardRules(const FlatTree& tree, double viewportWidth, double viewportHeight,
                               const std::string& scenarioName, bool requiresProbedNodes) {
  return RuleEngine::run(
      RuleEngine::standardRules(), tree,
      standardContext(tree.root().frame, viewportWidth, viewportHeight, scenarioName, requiresProbedNodes));
}

}  // namespace quorbelui
