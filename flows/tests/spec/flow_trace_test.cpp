#include "flows/spec/flow_trace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

CompactDelta deltaOf(std::size_t added, std::size_t removed, std::size_t changed, std::size_t moved = 0) {
  CompactDelta delta;
  delta.added.resize(added);
  delta.removed.resize(removed);
  delta.changed.resize(changed);
  delta.moved.resize(moved);
  return delta;
}

FlowStepResult step(int index, FlowAction action, FlowStatus status, double ms, std::string summary,
                    std::optional<CompactDelta> delta = std::nullopt) {
  return {index, action, status, ms, std::move(summary), std::move(delta), std::nullopt};
}

FlowTrace traceOf(std::vector<FlowStepResult> steps, double total = 83.46) {
  FlowTrace trace{"checkout", FlowTrace::derivedStatus(steps), total, std::move(steps), {}};
  for (const FlowStepResult& s : trace.steps)
    if (auto line = FlowTrace::diffLine(s)) trace.structuralDiffSummary.push_back(*line);
  return trace;
}

TEST(FlowTrace, StatusPutsUnavailableAboveFail) {
  using S = FlowStatus;
  const std::vector<std::pair<std::vector<S>, S>> cases{
      {{}, S::pass},
      {{S::pass, S::pass}, S::pass},
      {{S::pass, S::fail}, S::fail},
      {{S::fail, S::unavailable, S::pass}, S::unavailable},
  };
  for (const auto& [statuses, expected] : cases) {
    std::vector<FlowStepResult> steps;
    for (S s : statuses) steps.push_back(step(0, FlowAction::verify, s, 0, "x"));
    EXPECT_EQ(FlowTrace::derivedStatus(steps), expected);
  }
}

TEST(FlowTrace, DiffLinesSkipEmptyAndMoveOnlyDeltas) {
  EXPECT_EQ(FlowTrace::diffLine(step(2, FlowAction::act, FlowStatus::pass, 0, "x", deltaOf(2, 0, 0))),
            "step 2 (act): +2 -0 ~0");
  EXPECT_EQ(FlowTrace::diffLine(step(1, FlowAction::diff, FlowStatus::pass, 0, "x", deltaOf(0, 0, 0, 3))),
            std::nullopt);
  EXPECT_EQ(FlowTrace::diffLine(step(1, FlowAction::diff, FlowStatus::pass, 0, "x")), std::nullopt);
}

TEST(FlowTrace, AgentBriefGolden) {
  const FlowTrace trace = traceOf({step(0, FlowAction::act, FlowStatus::fail, 1, "x"),
                                   step(1, FlowAction::act, FlowStatus::fail, 1, "x", deltaOf(0, 0, 0)),
                                   step(2, FlowAction::act, FlowStatus::pass, 1, "y", deltaOf(2, 1, 3)),
                                   step(3, FlowAction::diff, FlowStatus::pass, 1, "a | `b`", deltaOf(1, 0, 0))});
  EXPECT_EQ(trace.formatAgentBrief(),
            "QuorbelUI Flow Trace | name=checkout | status=FAIL | steps=4 | duration=83.5ms\n"
            "- [0:act] FAIL \u2014 x\n"
            "- [1:act] FAIL (+0/-0/~0) \u2014 x\n"
            "- [2:act] PASS (+2/-1/~3) \u2014 y\n"
            "- [3:diff] PASS (+1/-0/~0) \u2014 a | `b`\n"
            "Diffs: step 2 (act): +2 -1 ~3; step 3 (diff): +1 -0 ~0");
  EXPECT_EQ(traceOf({}, 1500).formatAgentBrief(),
            "QuorbelUI Flow Trace | name=checkout | status=PASS | steps=0 | duration=1500.0ms");
}

TEST(FlowTrace, MarkdownGolden) {
  const FlowTrace trace = traceOf({step(0, FlowAction::open, FlowStatus::pass, 0.04, "o"),
                                   step(1, FlowAction::verify, FlowStatus::unavailable, 4.04, "s")});
  EXPECT_EQ(trace.formatMarkdown(),
            "### Flow Trace: `checkout` (UNAVAILABLE, 83.5 ms)\n"
            "\n"
            "| # | Step | Status | Duration | Summary |\n"
            "|---|------|--------|----------|---------|\n"
            "| 0 | `open` | **PASS** | 0.0 ms | o |\n"
            "| 1 | `verify` | **UNAVAILABLE** | 4.0 ms | s |");
  const FlowTrace changed = traceOf({step(0, FlowAction::act, FlowStatus::pass, 2, "a", deltaOf(1, 0, 0)),
                                     step(1, FlowAction::diff, FlowStatus::pass, 2, "d", deltaOf(0, 2, 0))});
  EXPECT_EQ(changed.formatMarkdown(),
            "### Flow Trace: `checkout` (PASS, 83.5 ms)\n"
            "\n"
            "| # | Step | Status | Duration | Summary |\n"
            "|---|------|--------|----------|---------|\n"
            "| 0 | `act` | **PASS** | 2.0 ms | a |\n"
            "| 1 | `diff` | **PASS** | 2.0 ms | d |\n"
            "\n"
            "**Structural Diff Summary:**\n"
            "- step 0 (act): +1 -0 ~0\n"
            "- step 1 (diff): +0 -2 ~0");
  EXPECT_EQ(traceOf({}).formatMarkdown(),
            "### Flow Trace: `checkout` (PASS, 83.5 ms)\n\n"
            "| # | Step | Status | Duration | Summary |\n"
            "|---|------|--------|----------|---------|");
}

TEST(FlowTraceJson, WritesEveryRequiredKeyAndReadsBack) {
  const FlowTrace trace = traceOf({step(0, FlowAction::verify, FlowStatus::pass, 1.5, "v"),
                                   step(1, FlowAction::diff, FlowStatus::pass, 2, "d", deltaOf(0, 0, 0))});
  EXPECT_EQ(foundation::jsonText(trace.steps[0]),
            R"({"action":"verify","durationMs":1.5,"index":0,"status":"pass","summary":"v"})");
  const std::string text = foundation::jsonText(traceOf({}));
  EXPECT_EQ(text,
            R"({"name":"checkout","status":"pass","steps":[],"structuralDiffSummary":[],"totalDurationMs":83.46})");
  const std::string full = foundation::jsonText(trace);
  foundation::JsonDocument document = foundation::parseJson(full);
  EXPECT_EQ(flowTraceFromJson(document.root()), trace);
}

TEST(FlowTraceJson, RequiresTheStepKeysButNotDeltaOrQuorbel) {
  const auto read = [](const std::string& text) {
    foundation::JsonDocument document = foundation::parseJson(text);
    return flowStepResultFromJson(document.root());
  };
  EXPECT_EQ(read(R"({"action":"act","durationMs":1,"index":3,"status":"fail","summary":"s","delta":null})"),
            step(3, FlowAction::act, FlowStatus::fail, 1, "s"));
  for (const std::string text : {R"({"action":"act","durationMs":1,"index":3,"status":"fail"})",
                                 R"({"action":"act","durationMs":1,"index":3,"status":"FAIL","summary":"s"})",
                                 R"({"action":"Act","durationMs":1,"index":3,"status":"fail","summary":"s"})",
                                 R"({"action":"act","durationMs":"1","index":3,"status":"fail","summary":"s"})"})
    EXPECT_THROW(read(text), foundation::JsonError) << text;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
