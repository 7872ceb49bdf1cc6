#include "flows/spec/flow_trace.hpp"

#include <algorithm>
#include <array>

#include "engine/wire/compact_delta_json.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/json_members.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

namespace flow_trace_texts {
constexpr std::array<std::string_view, 3> kStatusRawValues{"pass", "fail", "unavailable"};
constexpr std::array<std::string_view, 3> kStatusShown{"PASS", "FAIL", "UNAVAILABLE"};
}  // namespace flow_trace_texts

constexpr JsonKeys kFlowStepResultKeys{"index", "action", "status", "durationMs", "summary", "delta", "quorbel"};
constexpr JsonKeys kFlowTraceKeys{"name", "status", "totalDurationMs", "steps", "structuralDiffSummary"};

FlowStatus flowStatusFromJson(JsonValue json, const JsonPath& path) {
  const std::string text = foundation::readString(json, path);
  for (std::size_t i = 0; i < flow_trace_texts::kStatusRawValues.size(); ++i)
    if (flow_trace_texts::kStatusRawValues[i] == text) return static_cast<FlowStatus>(i);
  throw foundation::JsonError::dataCorrupted("cannot initialize FlowStatus from invalid String value " + text,
                                             path.text());
}

int readIndex(JsonValue json, const JsonPath& path) {
  const std::int64_t value = foundation::readInt64(json, path);
  if (value < 0 || value > 1'000'000'000) throw foundation::JsonError::typeMismatch("a step index", path);
  return static_cast<int>(value);
}

}  // namespace

std::string_view rawValue(FlowStatus status) {
  return flow_trace_texts::kStatusRawValues[static_cast<std::size_t>(status)];
}

std::string_view shownAs(FlowStatus status) { return flow_trace_texts::kStatusShown[static_cast<std::size_t>(status)]; }

FlowStatus FlowTrace::derivedStatus(const std::vector<FlowStepResult>& steps) {
  const auto has = [&](FlowStatus status) {
    return std::any_of(steps.begin(), steps.end(), [&](const FlowStepResult& step) { return step.status == status; });
  };
  if (has(FlowStatus::unavailable)) return FlowStatus::unavailable;
  if (has(FlowStatus::fail)) return FlowStatus::fail;
  return FlowStatus::pass;
}

std::optional<std::string> FlowTrace::diffLine(const FlowStepResult& result) {
  if (!result.delta) return std::nullopt;
  const CompactDelta& delta = *result.delta;
  if (delta.added.empty() && delta.removed.empty() && delta.changed.empty()) return std::nullopt;
  return "step " + std::to_string(result.index) + " (" + std::string(rawValue(result.action)) + "): +" +
         std::to_string(delta.added.size()) + " -" + std::to_string(delta.removed.size()) + " ~" +
         std::to_string(delta.changed.size());
}

// Keys in byte order.
void writeJson(JsonWriter& out, const FlowStepResult& result) {
  out.beginObject();
  out.key("action");
  out.string(rawValue(result.action));
  foundation::writeOptionalMember(out, "delta", result.delta);
  out.key("durationMs");
  out.number(result.durationMs);
  out.key("index");
  out.integer(result.index);
  foundation::writeOptionalMember(out, "quorbel", result.quorbel);
  out.key("status");
  out.string(rawValue(result.status));
  out.key("summary");
  out.string(result.summary);
  out.endObject();
}

void writeJson(JsonWriter& out, const FlowTrace& trace) {
  out.beginObject();
  out.key("name");
  out.string(trace.name);
  out.key("status");
  out.string(rawValue(trace.status));
  out.key("steps");
  foundation::writeJsonList(out, trace.steps);
  out.key("structuralDiffSummary");
  out.strings(trace.structuralDiffSummary);
  out.key("totalDurationMs");
  out.number(trace.totalDurationMs);
  out.endObject();
}

FlowStepResult flowStepResultFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kFlowStepResultKeys> members(json, path);
  FlowStepResult result;
  result.index = members.read("index", readIndex);
  result.action = members.read("action", flowActionFromJson);
  result.status = members.read("status", flowStatusFromJson);
  result.durationMs = members.read("durationMs", foundation::readDouble);
  result.summary = members.read("summary", foundation::readString);
  result.delta = members.readOptional(
      "delta", [](JsonValue value, const JsonPath& at) { return compactDeltaFromJson(value, at); });
  result.quorbel =
      members.readOptional("quorbel", [](JsonValue value, const JsonPath& at) { return quorbelFromJson(value, at); });
  return result;
}

FlowTrace flowTraceFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kFlowTraceKeys> members(json, path);
  FlowTrace trace;
  trace.name = members.read("name", foundation::readString);
  trace.status = members.read("status", flowStatusFromJson);
  trace.totalDurationMs = members.read("totalDurationMs", foundation::readDouble);
  trace.steps = members.read("steps", [](JsonValue value, const JsonPath& at) {
    return foundation::readJsonList<FlowStepResult>(
        value, at, [](JsonValue item, const JsonPath& p) { return flowStepResultFromJson(item, p); });
  });
  trace.structuralDiffSummary = members.read("structuralDiffSummary", [](JsonValue value, const JsonPath& at) {
    return foundation::readJsonList<std::string>(value, at, foundation::readString);
  });
  return trace;
}

}  // namespace quorbelui::cli
