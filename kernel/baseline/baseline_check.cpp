#include "kernel/baseline/baseline_check.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "kernel/delta/tree_diff.hpp"
#include "kernel/tree/schema_version.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/shell_quote.hpp"

namespace quorbelui::BaselineCheck {
namespace {

using foundation::formatNumber;

// The texts of drift findings.
std::string schemaMessage(std::string_view scenario, std::string_view schemaVersion) {
  return "baseline for '" + std::string(scenario) + "' was recorded under schema " + std::string(schemaVersion) +
         ", which this kernel (" + std::string(SchemaVersion::current) + ") cannot compare against";
}
std::string schemaSuggestion(std::string_view scenario) {
  return "re-record the baseline with `quorbelui baseline " + foundation::shellWord(scenario) + " --update --accept`";
}
std::string driftSuggestion(std::string_view scenario) {
  return "review the change; if intended, re-record with `quorbelui baseline " + foundation::shellWord(scenario) +
         " --update --accept`";
}
std::string additionMessage(const NodePath& path) { return "'" + path.description() + "' is new since the baseline"; }
std::string removalMessage(const NodePath& path) {
  return "'" + path.description() + "' was in the baseline and is now gone";
}
std::string moveMessage(const NodeMove& move) {
  return "'" + move.path.description() + "' moved from " + frameDescription(move.from) + " to " +
         frameDescription(move.to);
}
constexpr std::string_view kArrow = " \u2192 ";
constexpr std::string_view kNothing = "nothing";

std::string valueText(const std::optional<AttributeValue>& value) {
  return value ? value->description() : std::string(kNothing);
}

struct DriftEntry {
  const NodePath* path;
  std::string message;
};

std::vector<DriftEntry> driftEntries(const TreeDelta& delta) {
  std::vector<DriftEntry> entries;
  for (const NodeAddition& addition : delta.added) entries.push_back({&addition.path, additionMessage(addition.path)});
  for (const NodePath& path : delta.removed) entries.push_back({&path, removalMessage(path)});
  for (const NodeMove& move : delta.moved) entries.push_back({&move.path, moveMessage(move)});
  for (const NodeChange& change : delta.changed) entries.push_back({&change.path, changeDescription(change)});
  return entries;
}

Finding schemaFinding(const SemanticNode& candidate, const Baseline& baseline) {
  return Finding{std::string(id), Finding::Severity::error, candidate.id,
                 schemaMessage(baseline.scenario(), baseline.schemaVersion()), schemaSuggestion(baseline.scenario())};
}

}  // namespace

std::string frameDescription(const Rect& frame) {
  return "(" + formatNumber(frame.x) + ", " + formatNumber(frame.y) + ") " + formatNumber(frame.width) + "x" +
         formatNumber(frame.height);
}

std::string changeDescription(const NodeChange& change) {
  std::vector<std::string> items;
  items.reserve(change.changes.size());
  for (const AttributeChange& item : change.changes)
    items.push_back(item.key + " " + valueText(item.before) + std::string(kArrow) + valueText(item.after));
  std::sort(items.begin(), items.end());
  std::string message = "'" + change.path.description() + "' changed: ";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) message += ", ";
    message += items[i];
  }
  return message;
}

BaselineComparison compare(const SemanticNode& candidate, const Baseline& baseline, const LintContext& context) {
  if (!SchemaVersion::isCompatible(baseline.schemaVersion()))
    return BaselineComparison{baseline.scenario(), TreeDelta{}, {schemaFinding(candidate, baseline)}};

  SemanticNode snapped = Baseline::quantized(candidate);
  TreeDelta delta = TreeDiff::compute(baseline.tree(), snapped);
  std::string suggestion = driftSuggestion(context.scenario);
  Finding::Severity severity = context.severity(id, Finding::Severity::error);

  // The first node in pre-order for each id, as a depth-first look-up finds it.
  std::unordered_map<std::string_view, const SemanticNode*> nodesByID;
  for (const SemanticNode* node : snapped.flattened())
    if (!node->id.empty()) nodesByID.emplace(node->id, node);

  std::vector<Finding> findings;
  for (DriftEntry& entry : driftEntries(delta)) {
    std::string nodeID = entry.path->description();
    auto found = nodesByID.find(entry.path->leaf());
    if (found != nodesByID.end()) {
      const SemanticNode* node = found->second;
      if (LintContext::isSuppressed(id, *node)) continue;
      nodeID = findingName(*node);
    }
    findings.push_back(Finding{std::string(id), severity, std::move(nodeID), std::move(entry.message), suggestion});
  }
  return BaselineComparison{baseline.scenario(), std::move(delta), std::move(findings)};
}

}  // namespace quorbelui::BaselineCheck
