#include "kernel/lint/rule_engine.hpp"

#include <chrono>

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kVacuousMessage =
    "no probed nodes reached the kernel, so no rule could observe anything — this quorbel is vacuous, not clean";
constexpr std::string_view kVacuousSuggestion =
    "attach .quorbelProbe(_:role:text:) to the elements this scenario is meant to verify, or apply @Verifiable to "
    "the view";
}  // namespace texts

bool hasProbedNodeBelow(const SemanticNode& root) {
  std::vector<const SemanticNode*> pending;
  for (const SemanticNode& child : root.children) pending.push_back(&child);
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    if (!node->id.empty()) return true;
    for (const SemanticNode& child : node->children) pending.push_back(&child);
  }
  return false;
}

Finding vacuousFinding(const SemanticNode& root) {
  return Finding{std::string(RuleEngine::vacuousQuorbelRule), Finding::Severity::error, findingName(root),
                 std::string(texts::kVacuousMessage), std::string(texts::kVacuousSuggestion)};
}

}  // namespace

Quorbel RuleEngine::run(const LintRuleList& rules, const SemanticNode& on, const LintContext& context,
                        bool includeTree) {
  auto start = std::chrono::steady_clock::now();
  std::vector<Finding> findings;
  if (context.requiresProbedNodes && !hasProbedNodeBelow(on)) findings.push_back(vacuousFinding(on));
  // Each rule's findings are kept apart and moved into place once, so large
  // result lists are not copied again every time the whole list grows.
  std::vector<std::vector<Finding>> found;
  std::size_t total = findings.size();
  for (const auto& rule : rules) {
    if (!rule || context.disabledRules.contains(rule->id())) continue;
    found.push_back(rule->evaluate(on, context));
    total += found.back().size();
  }
  findings.reserve(total);
  for (std::vector<Finding>& part : found)
    findings.insert(findings.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

  Quorbel::Timing timing;
  timing.evaluateMs = elapsed.count();
  std::optional<SemanticNode> tree;
  if (includeTree) tree = on;
  return Quorbel(context.scenario, std::move(findings), std::chrono::system_clock::now(), std::move(tree), std::nullopt,
                 timing);
}

}  // namespace quorbelui
