#pragma once
// What changed between two check reports of one project, check by check:
// regressed, resolved, unchanged or otherwise changed, with the evidence.

#include <cstdint>
#include <string>
#include <vector>

#include "project/checks/project_check_report.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::workbench {

struct WorkbenchReportDiff {
  struct CheckComparison {
    std::string name;
    std::string baselineStatus;
    std::string currentStatus;
    std::int64_t baselineNodeCount = 0;
    std::int64_t currentNodeCount = 0;
    std::string baselinePaintStatus;
    std::string currentPaintStatus;
    std::vector<std::string> addedFindings;
    std::vector<std::string> resolvedFindings;
    std::string changeKind;
    bool operator==(const CheckComparison&) const = default;
  };

  std::string baselineStatus;
  std::string currentStatus;
  std::int64_t regressedChecks = 0;
  std::int64_t resolvedChecks = 0;
  std::int64_t unchangedChecks = 0;
  std::vector<CheckComparison> comparisons;
  bool operator==(const WorkbenchReportDiff&) const = default;

  // The current report's checks in its order, then those only the baseline
  // has. Of a name a report repeats, its first entry counts.
  static WorkbenchReportDiff compare(const cli::ProjectCheckReport& baseline, const cli::ProjectCheckReport& current);
};

void writeJson(foundation::JsonWriter& out, const WorkbenchReportDiff::CheckComparison& comparison);
void writeJson(foundation::JsonWriter& out, const WorkbenchReportDiff& diff);
WorkbenchReportDiff workbenchReportDiffFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::workbench
