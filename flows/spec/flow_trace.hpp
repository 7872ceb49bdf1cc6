#pragma once
// The record of one flow run: its status, total time, one result per step
// and the steps that changed the tree; JSON and two text renderings.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flows/spec/flow_spec.hpp"
#include "engine/wire/compact_delta.hpp"
#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

enum class FlowStatus { pass, fail, unavailable };

// "pass", "fail", "unavailable".
std::string_view rawValue(FlowStatus status);
// "PASS", "FAIL", "UNAVAILABLE".
std::string_view shownAs(FlowStatus status);

struct FlowStepResult {
  int index = 0;
  FlowAction action = FlowAction::open;
  FlowStatus status = FlowStatus::pass;
  double durationMs = 0;
  std::string summary;
  std::optional<CompactDelta> delta;
  std::optional<Quorbel> quorbel;

  friend bool operator==(const FlowStepResult&, const FlowStepResult&) = default;
};

struct FlowTrace {
  std::string name;
  FlowStatus status = FlowStatus::pass;
  double totalDurationMs = 0;
  std::vector<FlowStepResult> steps;
  std::vector<std::string> structuralDiffSummary;

  friend bool operator==(const FlowTrace&, const FlowTrace&) = default;

  // Unavailable over fail over pass; pass for no steps.
  static FlowStatus derivedStatus(const std::vector<FlowStepResult>& steps);
  // "step <i> (<action>): +<added> -<removed> ~<changed>" for a delta with a
  // structural change, none otherwise.
  static std::optional<std::string> diffLine(const FlowStepResult& result);

  // Both without a final line break.
  std::string formatAgentBrief() const;
  std::string formatMarkdown() const;
};

void writeJson(foundation::JsonWriter& out, const FlowStepResult& result);
void writeJson(foundation::JsonWriter& out, const FlowTrace& trace);
FlowStepResult flowStepResultFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});
FlowTrace flowTraceFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
