#include "probe/sweep/sweep.hpp"

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "probe/host/oracle_host.hpp"

namespace quorbelui::probe {
namespace {

SweepCell sweepVariant(const std::shared_ptr<const QuorbelScenario>& scenario, const Variant& variant,
                       const LintRuleList& rules, double deadlineSeconds, bool includeTrees,
                       foundation::MainLoop& loop) {
  try {
    OracleHost host(scenario, variant.viewport, deadlineSeconds, SettlePolicy::skipAnimations,
                    std::make_shared<QuorbelClock>(), variant, loop);
    const SemanticNode tree = host.currentTree();
    const LintContext context = LintContext::macOS(tree.frame, scenario->name() + " [" + variant.name() + "]");
    return {variant, RuleEngine::run(rules, tree, context, includeTrees), std::nullopt};
  } catch (const std::exception& error) {
    return {variant, std::nullopt, error.what()};
  }
}

}  // namespace

SweepReport Sweep::run(const LintRuleList& rules, double deadlineSeconds, bool includeTrees,
                       foundation::MainLoop& loop) const {
  SweepReport report{scenario->name(), {}};
  for (const Variant& variant : variants) {
    report.cells.push_back(sweepVariant(scenario, variant, rules, deadlineSeconds, includeTrees, loop));
  }
  return report;
}

}  // namespace quorbelui::probe
