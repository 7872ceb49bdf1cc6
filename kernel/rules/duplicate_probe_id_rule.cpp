#include "kernel/rules/duplicate_probe_id_rule.hpp"

#include <map>

#include "kernel/message_template.hpp"
#include "kernel/rules/node_checks.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view message =
    "probe id '{id}' appears {count} times — tree diffing falls back to positional matching and act-targeting "
    "becomes ambiguous";
constexpr std::string_view suggestion = "give each .quorbelProbe a unique id, e.g. by suffixing the collection index";
}  // namespace texts

struct Occurrences {
  const SemanticNode* first = nullptr;
  std::size_t count = 0;
};

}  // namespace

std::vector<Finding> DuplicateProbeIDRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  // Byte order of UTF-8 is the order of Unicode scalar values.
  std::map<std::string_view, Occurrences> occurrences;
  for (const SemanticNode* node : root.flattened()) {
    if (node->id.empty()) continue;
    Occurrences& entry = occurrences[node->id];
    if (!entry.first) entry.first = node;
    ++entry.count;
  }
  std::vector<Finding> findings;
  for (const auto& [nodeID, entry] : occurrences) {
    if (entry.count < 2) continue;
    std::string count = std::to_string(entry.count);
    appendFinding(findings, context.makeFinding(id, *entry.first,
                                                fillTemplate(texts::message, {{"id", nodeID}, {"count", count}}),
                                                std::string(texts::suggestion), Finding::Severity::error));
  }
  return findings;
}

}  // namespace quorbelui
