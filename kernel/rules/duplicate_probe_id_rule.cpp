#include "kernel/rules/duplicate_probe_id_rule.hpp"

#include <algorithm>
#include <functional>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr MessageTemplate kMessage{
    "probe id '{id}' appears {count} times — tree diffing falls back to positional matching and act-targeting "
    "becomes ambiguous"};
constexpr std::string_view kSuggestion = "give each .quorbelProbe a unique id, e.g. by suffixing the collection index";
}  // namespace texts

struct Repeated {
  std::string_view id;
  const SemanticNode* first;
  std::size_t count;
};

struct Carrier {
  std::size_t hash;
  std::size_t order;  // position in pre-order
  const SemanticNode* node;
};

// The ids carried more than once, each with its first carrier and its count.
// Carriers are sorted by the hash of their id, then by walk order, so equal
// ids lie together with their first carrier in front; texts are compared only
// within a run of equal hashes.
std::vector<Repeated> repeatedIDs(const FlatTree& tree) {
  std::vector<Carrier> carriers;
  for (FlatTree::Index order = 0; order < tree.size(); ++order) {
    const SemanticNode& node = tree.node(order);
    if (!node.id.empty()) carriers.push_back({std::hash<std::string_view>{}(node.id), order, &node});
  }
  std::sort(carriers.begin(), carriers.end(),
            [](const Carrier& a, const Carrier& b) { return a.hash != b.hash ? a.hash < b.hash : a.order < b.order; });
  std::vector<Repeated> repeated;
  std::vector<Repeated> run;
  for (std::size_t at = 0; at < carriers.size();) {
    std::size_t end = at;
    run.clear();
    for (; end < carriers.size() && carriers[end].hash == carriers[at].hash; ++end) {
      const SemanticNode* node = carriers[end].node;
      auto same = std::find_if(run.begin(), run.end(), [&](const Repeated& r) { return r.id == node->id; });
      if (same == run.end())
        run.push_back({node->id, node, 1});
      else
        ++same->count;
    }
    for (const Repeated& r : run)
      if (r.count > 1) repeated.push_back(r);
    at = end;
  }
  // Byte order of UTF-8 is the order of Unicode scalar values.
  std::sort(repeated.begin(), repeated.end(), [](const Repeated& a, const Repeated& b) { return a.id < b.id; });
  return repeated;
}

}  // namespace

void DuplicateProbeIDRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                          std::vector<Finding>& findings) const {
  for (const Repeated& entry : repeatedIDs(tree)) {
    std::string count = std::to_string(entry.count);
    appendFinding(findings, context.makeFinding(id, *entry.first,
                                                fillTemplate(texts::kMessage, {{"id", entry.id}, {"count", count}}),
                                                std::string(texts::kSuggestion), Finding::Severity::error));
  }
}

}  // namespace quorbelui
