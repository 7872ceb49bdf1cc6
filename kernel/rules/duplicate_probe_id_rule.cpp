#include "kernel/rules/duplicate_probe_id_rule.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"

namespace quorbelui {
namespace {

namespace duplicate_probe_id_texts {
constexpr MessageTemplate kMessage{
    "probe id '{id}' appears {count} times — tree diffing falls back to positional matching and act-targeting "
    "becomes ambiguous"};
constexpr std::string_view kSuggestion = "give each .quorbelProbe a unique id, e.g. by suffixing the collection index";
}  // namespace duplicate_probe_id_texts

struct Repeated {
  std::string_view id;
  FlatTree::Index first;
  std::size_t count;
};

// The ids carried more than once, each with its first carrier and its count,
// in byte order of the id. Each id is counted in an open-addressed table of
// positions into `seen`, walked in pre-order so the first carrier is kept.
// Each slot holds the upper half of its id's hash beside the position: a
// probe compares ids only when those agree, without reaching into `seen`.
std::vector<Repeated> repeatedIDs(const FlatTree& tree) {
  std::size_t ids = 0;
  for (FlatTree::Index order = 0; order < tree.size(); ++order) ids += tree.id(order).empty() ? 0 : 1;
  std::size_t capacity = 16;
  while (capacity < ids * 2) capacity *= 2;
  struct Slot {
    std::uint32_t position = UINT32_MAX;  // none when the slot is empty
    std::uint32_t tag = 0;
  };
  std::vector<Slot> slots(capacity);
  std::vector<Repeated> seen;
  for (FlatTree::Index order = 0; order < tree.size(); ++order) {
    std::string_view id = tree.id(order);
    if (id.empty()) continue;
    std::uint64_t hash = std::hash<std::string_view>{}(id);
    auto tag = static_cast<std::uint32_t>(hash >> 32);
    std::size_t slot = hash & (capacity - 1);
    while (slots[slot].position != UINT32_MAX && !(slots[slot].tag == tag && seen[slots[slot].position].id == id))
      slot = (slot + 1) & (capacity - 1);
    if (slots[slot].position != UINT32_MAX) {
      ++seen[slots[slot].position].count;
      continue;
    }
    slots[slot] = Slot{static_cast<std::uint32_t>(seen.size()), tag};
    seen.push_back({id, order, 1});
  }
  std::vector<Repeated> repeated;
  for (const Repeated& r : seen)
    if (r.count > 1) repeated.push_back(r);
  // Byte order of UTF-8 is the order of Unicode scalar values.
  std::sort(repeated.begin(), repeated.end(), [](const Repeated& a, const Repeated& b) { return a.id < b.id; });
  return repeated;
}

}  // namespace

void DuplicateProbeIDRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                          std::vector<Finding>& findings) const {
  for (const Repeated& entry : repeatedIDs(tree)) {
    std::string count = std::to_string(entry.count);
    context.appendFinding(findings, id, tree.node(entry.first),
                          fillTemplate(duplicate_probe_id_texts::kMessage, {{"id", entry.id}, {"count", count}}),
                          foundation::SharedText::constant(duplicate_probe_id_texts::kSuggestion),
                          Finding::Severity::error);
  }
}

}  // namespace quorbelui
