// The behaviour every standard rule shares: its exact finding on a triggering
// tree, silence at exactly its tolerance, suppression, severity overrides and
// being skipped when disabled.

#include <gtest/gtest.h>

#include <functional>

#include "kernel/lint/rule_engine.hpp"
#include "kernel/rules/standard_rules.hpp"
#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;
using Severity = Finding::Severity;

struct RuleCase {
  std::string name;
  std::size_t standardPosition;  // in RuleEngine::standardRules
  LintContext context;
  SemanticNode trigger;
  std::vector<Finding> expected;
  SemanticNode atTolerance;
};

LintContext phone() { return LintContext::macOS(Rect{0, 0, 390, 844}, "rules"); }

Finding finding(std::string_view rule, Severity severity, std::string nodeID, std::string message,
                std::string suggestion) {
  return Finding{std::string(rule), severity, std::move(nodeID), std::move(message), std::move(suggestion)};
}

SemanticNode spacingColumn(double lastGap) {
  std::vector<SemanticNode> items;
  double y = 0;
  std::vector<double> gaps = {8, 8, lastGap, 8};
  for (int i = 0; i < 5; ++i) {
    items.push_back(text("item" + std::to_string(i + 1), Rect{0, y, 100, 20}));
    if (i < 4) y += 20 + gaps[static_cast<std::size_t>(i)];
  }
  return screen({node("column", Role::Kind::container, Rect{0, 0, 100, 200}, items)});
}

SemanticNode rowsOverlap(double firstTextHeight) {
  return screen(
      {node("row1", Role::Kind::container, Rect{0, 0, 100, 20}, {text("text1", Rect{0, 0, 100, firstTextHeight})}),
       node("row2", Role::Kind::container, Rect{0, 20, 100, 20}, {text("text2", Rect{0, 20, 100, 20})})});
}

std::vector<RuleCase> ruleCases() {
  LintContext touch = LintContext::touch(Rect{0, 0, 390, 844}, "rules");
  auto hiddenRows = [](double width) {
    // The title keeps the root itself from rendering nothing.
    return screen({text("title", Rect{0, 200, 100, 20}),
                   node("list", Role::Kind::list, Rect{0, 0, width, 100},
                        {hidden(node("r1", Role::Kind::listRow, Rect{0, 0, width, 30})),
                         hidden(node("r2", Role::Kind::listRow, Rect{0, 30, width, 30})),
                         hidden(node("r3", Role::Kind::listRow, Rect{0, 60, width, 30}))})});
  };
  auto contrast = [](double ratio) {
    return screen({withAttribute(
        withAttribute(withAttribute(withText(text("label", Rect{0, 0, 100, 20}), "Hi"), "color.contrast", ratio),
                      "color.foreground", "#777777"),
        "color.background", "#ffffff")});
  };
  auto focus = [](bool ringVisible) {
    return screen({withAttribute(withAttribute(button("save", Rect{0, 0, 80, 44}), "focused", true),
                                 "focus.ringVisible", ringVisible)});
  };
  auto motion = [](bool requested) {
    return screen({withAttribute(
        withAttribute(node("anim", Role::Kind::image, Rect{0, 0, 40, 40}), "motion.reducedMotionRequested", requested),
        "motion.hasActiveAnimation", true)});
  };
  return {
      {"DuplicateProbeId",
       0,
       phone(),
       screen({button("a", {0, 0, 50, 50}), button("b", {0, 60, 50, 50}), button("a", {0, 120, 50, 50}),
               button("c", {0, 180, 50, 50}), button("b", {0, 240, 50, 50}), button("a", {0, 300, 50, 50})}),
       {finding("duplicate-probe-id", Severity::error, "a",
                "probe id 'a' appears 3 times — tree diffing falls back to positional matching and act-targeting "
                "becomes ambiguous",
                "give each .quorbelProbe a unique id, e.g. by suffixing the collection index"),
        finding("duplicate-probe-id", Severity::error, "b",
                "probe id 'b' appears 2 times — tree diffing falls back to positional matching and act-targeting "
                "becomes ambiguous",
                "give each .quorbelProbe a unique id, e.g. by suffixing the collection index")},
       screen({button("a", {0, 0, 50, 50}), button("b", {0, 60, 50, 50}), button("c", {0, 120, 50, 50})})},
      {"ZeroSize",
       1,
       phone(),
       screen({button("btn", {0, 0, 0, 20})}),
       {finding("zero-size", Severity::error, "btn", "'btn' is visible but its frame is 0 x 20 pt",
                "give it a non-zero frame, hide it while it has no size, or report it as Role.spacer if it is "
                "layout-only")},
       screen({button("btn", {0, 0, 0.001, 20})})},
      {"SiblingOverlap",
       2,
       phone(),
       screen({button("a", {0, 0, 100, 40}), button("b", {0, 39.4, 100, 40})}),
       {finding("sibling-overlap", Severity::error, "b", "'b' overlaps sibling 'a' by 100 x 0.6 pt",
                "give the siblings disjoint frames, or declare the layering with .zIndex() so the overlap reads as "
                "intentional")},
       screen({button("a", {0, 0, 100, 40}), button("b", {0, 39.5, 100, 40})})},
      {"ContentOverlap",
       3,
       phone(),
       rowsOverlap(30),
       {finding("content-overlap", Severity::error, "text2",
                "'text2' overlaps 'text1' by 100 x 10 pt — the two have different parents, so no single "
                "container's layout can resolve it",
                "give the containing rows enough height for their content, or truncate the overflowing content so "
                "it stays inside its row")},
       rowsOverlap(20.5)},
      {"Offscreen",
       4,
       phone(),
       screen({button("far", {400, 0, 50, 50})}),
       {finding("offscreen", Severity::error, "far",
                "'far' is visible but sits entirely outside the 390 x 844 pt viewport (frame origin 400, 0)",
                "move it inside the viewport, or hide it while it is off-screen so the tree matches what renders")},
       screen({button("far", {389.9, 0, 50, 50})})},
      {"Truncation",
       5,
       phone(),
       screen({withMetrics(text("label", {0, 0, 100, 20}), 100.6, 1, 1)}),
       {finding("truncation", Severity::error, "label",
                "'label' needs 100.6 pt of width on one line but was given 100 pt",
                "increase frame width to >= intrinsicWidth 100.6 pt, or allow wrapping")},
       screen({withMetrics(text("label", {0, 0, 100, 20}), 100.5, 1, 1)})},
      {"ExcessiveWrap",
       6,
       phone(),
       screen({withMetrics(text("label", {0, 0, 100, 80}), 350, 4, 4)}),
       {finding("excessive-wrap", Severity::warning, "label",
                "'label' wraps onto 4 lines — it needs 350 pt but was given 100 pt (3.5x)",
                "widen the frame, shorten the text, or accept the wrap with .lineLimit(4)")},
       screen({withMetrics(text("label", {0, 0, 100, 80}), 350, 3, 3)})},
      {"TapTarget",
       7,
       touch,
       screen({button("btn", {0, 0, 44, 43.5})}),
       {finding("tap-target", Severity::error, "btn", "'btn' is 44 x 43.5 pt, below the 44 x 44 pt minimum hit size",
                "grow the control or add .frame(minWidth: 44, minHeight: 44)")},
       screen({button("btn", {0, 0, 44, 44})})},
      {"EmptyContainer",
       8,
       phone(),
       hiddenRows(200),
       {finding("empty-container", Severity::warning, "list", "'list' reserves 200 x 100 pt but renders nothing",
                "render a placeholder or empty state for this container, or collapse it when it has no content")},
       hiddenRows(1)},
      {"Misalignment",
       9,
       phone(),
       screen({button("a", {0, 0, 50, 30}), button("b", {2, 40, 50, 30})}),
       {finding("misalignment", Severity::warning, "b", "'b' misses leading alignment with 'a' by 2 pt (2 vs 0)",
                "align the leading edges exactly, or separate them by at least 4 pt so the offset reads as "
                "deliberate")},
       screen({button("a", {0, 0, 50, 30}), button("b", {0.5, 40, 50, 30})})},
      {"InconsistentSpacing",
       10,
       phone(),
       spacingColumn(16),
       {finding("inconsistent-spacing", Severity::warning, "item4",
                "'item4' sits 16 pt below 'item3' but the other vertical gaps here are 8 pt",
                "use the same 8 pt spacing as the surrounding elements, or group this element separately so the "
                "different gap reads as deliberate")},
       spacingColumn(8.5)},
      {"ClippedContent",
       11,
       phone(),
       screen({node("parent", Role::Kind::container, {0, 0, 100, 40}, {text("child", {0, 0, 110, 20})})}),
       {finding("clipped-content", Severity::error, "child", "'child' extends 10 pt past the trailing edge of 'parent'",
                "give 'parent' room for its content, or constrain 'child' with .frame(maxWidth:) or .lineLimit() so "
                "it fits inside")},
       screen({node("parent", Role::Kind::container, {0, 0, 100, 40}, {text("child", {0, 0, 100.5, 20})})})},
      {"LowContrast",
       12,
       phone(),
       contrast(4.49),
       {finding("low-contrast", Severity::warning, "label",
                "'label' text contrast is 4.49:1 (#777777 on #ffffff), below the 4.5:1 WCAG AA minimum",
                "darken the text or lighten its background until the ratio reaches 4.5:1")},
       contrast(4.5)},
      {"ReducedMotion",
       13,
       phone(),
       motion(true),
       {finding("reduced-motion", Severity::error, "anim",
                "'anim' keeps active animations running while Reduce Motion is enabled.",
                "Honor accessibilityReduceMotion / prefers-reduced-motion: reduce by disabling non-essential "
                "transitions and settling immediately.")},
       motion(false)},
      {"KeyboardFocusOrder",
       14,
       phone(),
       focus(false),
       {finding("keyboard-focus-order", Severity::error, "save",
                "'save' has keyboard focus without a visible focus ring.",
                "Ensure focused interactive controls render a clear, high-contrast focus indicator.")},
       focus(true)},
  };
}

// The tree with the suppression value on every node that a finding names.
SemanticNode suppressing(SemanticNode root, const std::vector<Finding>& findings, const AttributeValue& value) {
  std::vector<SemanticNode*> pending{&root};
  while (!pending.empty()) {
    SemanticNode* n = pending.back();
    pending.pop_back();
    for (const Finding& f : findings)
      if (findingName(*n) == f.nodeID) n->attributes.insert_or_assign(std::string(LintContext::suppressionKey), value);
    for (SemanticNode& child : n->children) pending.push_back(&child);
  }
  return root;
}

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class StandardRule : public ::testing::TestWithParam<RuleCase> {
 protected:
  const LintRule& rule() const { return *RuleEngine::standardRules().at(GetParam().standardPosition); }
};

TEST_P(StandardRule, TriggeringTreeGivesTheExactFindings) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(rule().evaluate(c.trigger, c.context), c.expected);
  for (const Finding& f : c.expected) EXPECT_EQ(f.rule, rule().id());
}

TEST_P(StandardRule, ExactlyAtTheToleranceNothingIsFound) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(summaries(rule().evaluate(c.atTolerance, c.context)), std::vector<std::string>{});
}

TEST_P(StandardRule, SuppressionByIdOrStarRemovesTheFindings) {
  const RuleCase& c = GetParam();
  std::string id(rule().id());
  for (const AttributeValue& value :
       {AttributeValue(id), AttributeValue(" * "), AttributeValue("other, " + id), AttributeValue(true)}) {
    SCOPED_TRACE(value.description());
    EXPECT_TRUE(rule().evaluate(suppressing(c.trigger, c.expected, value), c.context).empty());
  }
  for (const AttributeValue& value : {AttributeValue("other-rule"), AttributeValue(false), AttributeValue(1)}) {
    SCOPED_TRACE(value.description());
    EXPECT_EQ(rule().evaluate(suppressing(c.trigger, c.expected, value), c.context), c.expected);
  }
}

TEST_P(StandardRule, SeverityOverrideAppliesToEveryFinding) {
  const RuleCase& c = GetParam();
  Severity flipped = c.expected.front().severity == Severity::error ? Severity::warning : Severity::error;
  LintContext context = c.context;
  context.severityOverrides[std::string(rule().id())] = flipped;
  std::vector<Finding> found = rule().evaluate(c.trigger, context);
  ASSERT_EQ(found.size(), c.expected.size());
  for (const Finding& f : found) EXPECT_EQ(f.severity, flipped);
}

TEST_P(StandardRule, DisabledRuleIsNeverCalled) {
  const RuleCase& c = GetParam();
  auto counting = std::make_shared<CountingRule>(RuleEngine::standardRules().at(c.standardPosition));
  LintContext context = c.context;
  context.requiresProbedNodes = false;
  EXPECT_EQ(RuleEngine::run({counting}, c.trigger, context, false).findings.size(), c.expected.size());
  EXPECT_EQ(counting->calls, 1);
  context.disabledRules.insert(std::string(rule().id()));
  Quorbel quorbel = RuleEngine::run({counting}, c.trigger, context, false);
  EXPECT_EQ(counting->calls, 1);
  EXPECT_TRUE(quorbel.findings.empty());
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, StandardRule, ::testing::ValuesIn(ruleCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
