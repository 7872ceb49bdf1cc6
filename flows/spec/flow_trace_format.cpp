#include <string>
#include <vector>

#include "flows/spec/flow_trace.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui::cli {
namespace {

namespace flow_trace_format_texts {
constexpr std::string_view kBriefHeader = "QuorbelUI Flow Trace | name=";
constexpr std::string_view kEmDash = " \u2014 ";
constexpr std::string_view kDiffs = "Diffs: ";
constexpr std::string_view kMarkdownHeading = "### Flow Trace: `";
constexpr std::string_view kTableHeader = "| # | Step | Status | Duration | Summary |";
constexpr std::string_view kTableSeparator = "|---|------|--------|----------|---------|";
constexpr std::string_view kDiffHeading = "**Structural Diff Summary:**";
}  // namespace flow_trace_format_texts

std::string tenths(double ms) { return foundation::formatFixed(ms, 1); }

std::string joinedLines(const std::vector<std::string>& lines, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += separator;
    out += lines[i];
  }
  return out;
}

std::string changePart(const FlowStepResult& step) {
  if (!step.delta) return {};
  return " (+" + std::to_string(step.delta->added.size()) + "/-" + std::to_string(step.delta->removed.size()) + "/~" +
         std::to_string(step.delta->changed.size()) + ")";
}

}  // namespace

std::string FlowTrace::formatAgentBrief() const {
  std::vector<std::string> lines;
  lines.push_back(std::string(flow_trace_format_texts::kBriefHeader) + name +
                  " | status=" + std::string(shownAs(status)) + " | steps=" + std::to_string(steps.size()) +
                  " | duration=" + tenths(totalDurationMs) + "ms");
  for (const FlowStepResult& step : steps)
    lines.push_back("- [" + std::to_string(step.index) + ":" + std::string(rawValue(step.action)) + "] " +
                    std::string(shownAs(step.status)) + changePart(step) +
                    std::string(flow_trace_format_texts::kEmDash) + step.summary);
  if (!structuralDiffSummary.empty())
    lines.push_back(std::string(flow_trace_format_texts::kDiffs) + joinedLines(structuralDiffSummary, "; "));
  return joinedLines(lines, "\n");
}

std::string FlowTrace::formatMarkdown() const {
  std::vector<std::string> lines;
  lines.push_back(std::string(flow_trace_format_texts::kMarkdownHeading) + name + "` (" + std::string(shownAs(status)) +
                  ", " + tenths(totalDurationMs) + " ms)");
  lines.emplace_back();
  lines.emplace_back(flow_trace_format_texts::kTableHeader);
  lines.emplace_back(flow_trace_format_texts::kTableSeparator);
  for (const FlowStepResult& step : steps)
    lines.push_back("| " + std::to_string(step.index) + " | `" + std::string(rawValue(step.action)) + "` | **" +
                    std::string(shownAs(step.status)) + "** | " + tenths(step.durationMs) + " ms | " + step.summary +
                    " |");
  if (!structuralDiffSummary.empty()) {
    lines.emplace_back();
    lines.emplace_back(flow_trace_format_texts::kDiffHeading);
    for (const std::string& entry : structuralDiffSummary) lines.push_back("- " + entry);
  }
  return joinedLines(lines, "\n");
}

}  // namespace quorbelui::cli
