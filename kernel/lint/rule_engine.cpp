#include "kernel/lint/rule_engine.hpp"

#include <chrono>

#include "kernel/lint/incomplete_read.hpp"

namespace quorbelui {
namespace {

namespace rule_engine_texts {
constexpr std::string_view kVacuousMessage =
    "no probed nodes reached the kernel, so no rule could observe anything — this quorbel is vacuous, not clean";
constexpr std::string_view kVacuousSuggestion =
    "attach .quorbelProbe(_:role:text:) to the elements this scenario is meant to verify, or apply @Verifiable to "
    "the view";
}  // namespace rule_engine_texts

bool hasProbedNodeBelow(const FlatTree& tree) {
  for (FlatTree::Index at = 1; at < tree.size(); ++at)
    if (!tree.id(at).empty()) return true;
  return false;
}

Finding vacuousFinding(NodeView root) {
  return Finding{std::string(RuleEngine::vacuousQuorbelRule), Finding::Severity::error, std::string(findingName(root)),
                 std::string(rule_engine_texts::kVacuousMessage), std::string(rule_engine_texts::kVacuousSuggestion)};
}

using Clock = std::chrono::steady_clock;

// The findings of the rules on the view; the view is shared by every rule and
// each appends its findings in turn, so the list is never copied or gathered again.
std::vector<Finding> judgedFindings(const LintRuleList& rules, const FlatTree& tree, const LintContext& context) {
  std::vector<Finding> findings;
  // Room for two findings a node, which few trees exceed: the list is then
  // allocated once, not copied as it grows, and the room left unwritten costs
  // no memory, since a large block's pages are mapped when first written.
  findings.reserve(2 * tree.size());
  if (context.requiresProbedNodes && !hasProbedNodeBelow(tree)) findings.push_back(vacuousFinding(tree.root()));
  if (std::optional<Finding> cut = incompleteReadFinding(tree.root())) findings.push_back(std::move(*cut));
  for (const auto& rule : rules) {
    if (!rule || context.disabledRules.contains(rule->id())) continue;
    rule->appendFindings(tree, context, findings);
  }
  return findings;
}

Quorbel::Timing timingSince(Clock::time_point start) {
  std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
  Quorbel::Timing timing;
  timing.evaluateMs = elapsed.count();
  return timing;
}

Quorbel issued(const LintContext& context, std::vector<Finding> findings, Quorbel::Timing timing,
               std::optional<SemanticNode> judged) {
  return Quorbel(context.scenario, std::move(findings), std::chrono::system_clock::now(), std::move(judged),
                 std::nullopt, timing);
}

}  // namespace

Quorbel RuleEngine::run(const LintRuleList& rules, const SemanticNode& on, const LintContext& context,
                        bool includeTree) {
  auto start = Clock::now();
  std::vector<Finding> findings = judgedFindings(rules, FlatTree(on), context);
  Quorbel::Timing timing = timingSince(start);
  std::optional<SemanticNode> judged;
  if (includeTree) judged = on;
  return issued(context, std::move(findings), timing, std::move(judged));
}

Quorbel RuleEngine::run(const LintRuleList& rules, const FlatTree& on, const LintContext& context) {
  auto start = Clock::now();
  std::vector<Finding> findings = judgedFindings(rules, on, context);
  return issued(context, std::move(findings), timingSince(start), std::nullopt);
}

}  // namespace quorbelui
