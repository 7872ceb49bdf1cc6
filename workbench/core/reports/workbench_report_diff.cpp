#include "workbench/core/reports/workbench_report_diff.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quorbelui::workbench {

using cli::ProjectCheckReport;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

namespace {

namespace report_diff_texts {
constexpr std::string_view kAbsent = "absent";
constexpr std::string_view kUnavailable = "unavailable";
constexpr std::string_view kPass = "pass";
constexpr std::string_view kFail = "fail";
constexpr std::string_view kPaintUnverifiedRule = "web-paint-unverified";
constexpr std::string_view kPixelRulePrefix = "pixel-";
constexpr std::string_view kPaintUnverified = "paint-unverified";
constexpr std::string_view kPixelDrift = "pixel-drift";
constexpr std::string_view kVerified = "layout-and-paint-verified";
constexpr std::string_view kKeyJoint = " @ ";
constexpr std::string_view kUnavailableKey = "unavailable @ ";
constexpr std::string_view kRegressed = "regressed";
constexpr std::string_view kResolved = "resolved";
constexpr std::string_view kUnchanged = "unchanged";
constexpr std::string_view kChanged = "changed";
}  // namespace report_diff_texts
using namespace report_diff_texts;

using EntryIndex = std::unordered_map<std::string_view, const ProjectCheckReport::Entry*>;

// Of a repeated name the first entry counts.
EntryIndex indexByName(const ProjectCheckReport& report) {
  EntryIndex index;
  for (const auto& entry : report.checks) index.emplace(entry.name, &entry);
  return index;
}

const ProjectCheckReport::Entry* lookUp(const EntryIndex& index, std::string_view name) {
  auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

std::int64_t nodeCount(const SemanticNode& node) {
  std::int64_t count = 1;
  for (const SemanticNode& child : node.children) count += nodeCount(child);
  return count;
}

std::int64_t nodeCount(const ProjectCheckReport::Entry* entry) {
  if (entry == nullptr || !entry->quorbel || !entry->quorbel->tree) return 0;
  return nodeCount(*entry->quorbel->tree);
}

std::string paintStatus(const ProjectCheckReport::Entry* entry) {
  if (entry == nullptr) return std::string(kAbsent);
  if (entry->status == kUnavailable) return std::string(kUnavailable);
  if (!entry->quorbel) return std::string(kVerified);
  const auto& findings = entry->quorbel->findings;
  if (std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.rule == kPaintUnverifiedRule; }))
    return std::string(kPaintUnverified);
  if (std::any_of(findings.begin(), findings.end(),
                  [](const Finding& f) { return std::string_view(f.rule).starts_with(kPixelRulePrefix); }))
    return std::string(kPixelDrift);
  return std::string(kVerified);
}

std::unordered_set<std::string> findingKeys(const ProjectCheckReport::Entry* entry) {
  std::unordered_set<std::string> keys;
  if (entry == nullptr) return keys;
  if (entry->quorbel) {
    for (const Finding& finding : entry->quorbel->findings)
      keys.insert(finding.rule + std::string(kKeyJoint) + (finding.nodeID.empty() ? entry->name : finding.nodeID));
  }
  if (entry->error && !entry->error->empty()) keys.insert(std::string(kUnavailableKey) + entry->name);
  return keys;
}

std::vector<std::string> sortedDifference(const std::unordered_set<std::string>& from,
                                          const std::unordered_set<std::string>& without) {
  std::vector<std::string> out;
  for (const std::string& key : from)
    if (!without.contains(key)) out.push_back(key);
  std::sort(out.begin(), out.end());
  return out;
}

bool notPassing(std::string_view status) { return status == kFail || status == kUnavailable; }

std::string changeKind(const WorkbenchReportDiff::CheckComparison& c) {
  const std::string_view b = c.baselineStatus;
  const std::string_view now = c.currentStatus;
  if (b == kPass && notPassing(now)) return std::string(kRegressed);
  if (!c.addedFindings.empty() && now != kPass) return std::string(kRegressed);
  if (notPassing(b) && now == kPass) return std::string(kResolved);
  if (c.addedFindings.empty() && !c.resolvedFindings.empty() && b == now) return std::string(kResolved);
  if (b == now && c.addedFindings.empty() && c.resolvedFindings.empty() &&
      c.baselineNodeCount == c.currentNodeCount && c.baselinePaintStatus == c.currentPaintStatus)
    return std::string(kUnchanged);
  return std::string(kChanged);
}

WorkbenchReportDiff::CheckComparison compareEntries(const std::string& name, const ProjectCheckReport::Entry* b,
                                                    const ProjectCheckReport::Entry* c) {
  WorkbenchReportDiff::CheckComparison out;
  out.name = name;
  out.baselineStatus = b ? b->status : std::string(kAbsent);
  out.currentStatus = c ? c->status : std::string(kAbsent);
  out.baselineNodeCount = nodeCount(b);
  out.currentNodeCount = nodeCount(c);
  out.baselinePaintStatus = paintStatus(b);
  out.currentPaintStatus = paintStatus(c);
  auto baselineKeys = findingKeys(b);
  auto currentKeys = findingKeys(c);
  out.addedFindings = sortedDifference(currentKeys, baselineKeys);
  out.resolvedFindings = sortedDifference(baselineKeys, currentKeys);
  out.changeKind = changeKind(out);
  return out;
}

constexpr foundation::JsonKeys kComparisonKeys{"name",
                                               "baselineStatus",
                                               "currentStatus",
                                               "baselineNodeCount",
                                               "currentNodeCount",
                                               "baselinePaintStatus",
                                               "currentPaintStatus",
                                               "addedFindings",
                                               "resolvedFindings",
                                               "changeKind"};
constexpr foundation::JsonKeys kDiffKeys{"baselineStatus", "currentStatus",   "regressedChecks",
                                         "resolvedChecks", "unchangedChecks", "comparisons"};

WorkbenchReportDiff::CheckComparison comparisonFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kComparisonKeys> m(json, path);
  auto strings = foundation::listReader<std::string>(foundation::readString);
  WorkbenchReportDiff::CheckComparison c;
  c.name = m.read("name", foundation::readString);
  c.baselineStatus = m.read("baselineStatus", foundation::readString);
  c.currentStatus = m.read("currentStatus", foundation::readString);
  c.baselineNodeCount = m.read("baselineNodeCount", foundation::readInt64);
  c.currentNodeCount = m.read("currentNodeCount", foundation::readInt64);
  c.baselinePaintStatus = m.read("baselinePaintStatus", foundation::readString);
  c.currentPaintStatus = m.read("currentPaintStatus", foundation::readString);
  c.addedFindings = m.read("addedFindings", strings);
  c.resolvedFindings = m.read("resolvedFindings", strings);
  c.changeKind = m.read("changeKind", foundation::readString);
  return c;
}

}  // namespace

WorkbenchReportDiff WorkbenchReportDiff::compare(const ProjectCheckReport& baseline, const ProjectCheckReport& current) {
  const EntryIndex baselineIndex = indexByName(baseline);
  const EntryIndex currentIndex = indexByName(current);
  WorkbenchReportDiff diff;
  diff.baselineStatus = baseline.status;
  diff.currentStatus = current.status;
  std::unordered_set<std::string_view> seen;
  auto add = [&](const std::string& name) {
    if (!seen.insert(name).second) return;
    CheckComparison comparison = compareEntries(name, lookUp(baselineIndex, name), lookUp(currentIndex, name));
    if (comparison.changeKind == kRegressed) ++diff.regressedChecks;
    if (comparison.changeKind == kResolved) ++diff.resolvedChecks;
    if (comparison.changeKind == kUnchanged) ++diff.unchangedChecks;
    diff.comparisons.push_back(std::move(comparison));
  };
  for (const auto& entry : current.checks) add(entry.name);
  for (const auto& entry : baseline.checks) add(entry.name);
  return diff;
}

void writeJson(JsonWriter& out, const WorkbenchReportDiff::CheckComparison& c) {
  out.beginObject();
  out.key("addedFindings");
  out.strings(c.addedFindings);
  out.key("baselineNodeCount");
  out.integer(c.baselineNodeCount);
  out.key("baselinePaintStatus");
  out.string(c.baselinePaintStatus);
  out.key("baselineStatus");
  out.string(c.baselineStatus);
  out.key("changeKind");
  out.string(c.changeKind);
  out.key("currentNodeCount");
  out.integer(c.currentNodeCount);
  out.key("currentPaintStatus");
  out.string(c.currentPaintStatus);
  out.key("currentStatus");
  out.string(c.currentStatus);
  out.key("name");
  out.string(c.name);
  out.key("resolvedFindings");
  out.strings(c.resolvedFindings);
  out.endObject();
}

void writeJson(JsonWriter& out, const WorkbenchReportDiff& diff) {
  out.beginObject();
  out.key("baselineStatus");
  out.string(diff.baselineStatus);
  out.key("comparisons");
  foundation::writeJsonList(out, diff.comparisons);
  out.key("currentStatus");
  out.string(diff.currentStatus);
  out.key("regressedChecks");
  out.integer(diff.regressedChecks);
  out.key("resolvedChecks");
  out.integer(diff.resolvedChecks);
  out.key("unchangedChecks");
  out.integer(diff.unchangedChecks);
  out.endObject();
}

WorkbenchReportDiff workbenchReportDiffFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kDiffKeys> m(json, path);
  WorkbenchReportDiff diff;
  diff.baselineStatus = m.read("baselineStatus", foundation::readString);
  diff.currentStatus = m.read("currentStatus", foundation::readString);
  diff.regressedChecks = m.read("regressedChecks", foundation::readInt64);
  diff.resolvedChecks = m.read("resolvedChecks", foundation::readInt64);
  diff.unchangedChecks = m.read("unchangedChecks", foundation::readInt64);
  diff.comparisons = m.read("comparisons", foundation::listReader<WorkbenchReportDiff::CheckComparison>(comparisonFromJson));
  return diff;
}

}  // namespace quorbelui::workbench
