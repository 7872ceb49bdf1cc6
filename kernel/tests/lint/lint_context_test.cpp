#include "kernel/lint/lint_context.hpp"

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(LintContext, PresetsDifferOnlyInTheTapTargetMinimum) {
  Rect viewport{0, 0, 390, 844};
  LintContext mac = LintContext::macOS(viewport, "s");
  LintContext touch = LintContext::touch(viewport, "s");
  EXPECT_EQ(mac.scenario, "s");
  EXPECT_EQ(mac.viewport, viewport);
  EXPECT_EQ(mac.minimumTapTarget, (Size{12, 12}));
  EXPECT_EQ(touch.minimumTapTarget, (Size{44, 44}));
  for (const LintContext& c : {mac, touch}) {
    EXPECT_EQ(c.truncationTolerance, 0.5);
    EXPECT_EQ(c.maximumWrappedLines, 3);
    EXPECT_TRUE(c.severityOverrides.empty());
    EXPECT_TRUE(c.disabledRules.empty());
    EXPECT_TRUE(c.requiresProbedNodes);
  }
  LintContext fields{"s",           viewport, Size{20, 20}, 1, 5, {{"tap-target", Finding::Severity::warning}},
                     {"zero-size"}, false};
  EXPECT_EQ(fields.minimumTapTarget, (Size{20, 20}));
  EXPECT_EQ(fields.maximumWrappedLines, 5);
  EXPECT_TRUE(fields.disabledRules.contains("zero-size"));
  EXPECT_FALSE(fields.requiresProbedNodes);
}

TEST(LintContext, SuppressionValues) {
  struct Case {
    std::optional<AttributeValue> value;
    bool suppressesTapTarget;
  };
  const Case cases[] = {
      {std::nullopt, false},
      {AttributeValue("tap-target, zero-size"), true},
      {AttributeValue("zero-size,tap-target"), true},
      {AttributeValue(" * "), true},
      {AttributeValue("\t\u00a0tap-target\u2003,"), true},  // tab and Zs spaces are trimmed
      {AttributeValue("tap-target\n"), false},              // line breaks are not
      {AttributeValue(true), true},
      {AttributeValue(false), false},
      {AttributeValue(1), false},
      {AttributeValue("Tap-Target"), false},
      {AttributeValue("tap"), false},
      {AttributeValue(",,"), false},
  };
  for (const Case& c : cases) {
    SemanticNode n = node("b", Role::Kind::button, Rect{0, 0, 1, 1});
    if (c.value) n = withAttribute(n, std::string(LintContext::suppressionKey), *c.value);
    SCOPED_TRACE(c.value ? c.value->description() : "(none)");
    EXPECT_EQ(LintContext::isSuppressed("tap-target", n), c.suppressesTapTarget);
  }
  SemanticNode both = withAttribute(node("b", Role::Kind::button, Rect{}), "quorbel.suppress", "tap-target, zero-size");
  EXPECT_TRUE(LintContext::isSuppressed("zero-size", both));
  EXPECT_FALSE(LintContext::isSuppressed("offscreen", both));
}

TEST(LintContext, MakeFindingNamesTheNodeAndAppliesOverrides) {
  LintContext c = LintContext::macOS(Rect{0, 0, 10, 10}, "s");
  SemanticNode anonymous = node("", Role::Kind::button, Rect{});
  anonymous.structuralPath = "root/button[2]";
  auto f = c.makeFinding("tap-target", anonymous, "m", std::nullopt, Finding::Severity::error);
  ASSERT_TRUE(f);
  EXPECT_EQ(*f, (Finding{"tap-target", Finding::Severity::error, "root/button[2]", "m", std::nullopt}));

  c.severityOverrides["tap-target"] = Finding::Severity::warning;
  f = c.makeFinding("tap-target", node("save", Role::Kind::button, Rect{}), "m", "s", Finding::Severity::error);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->nodeID, "save");
  EXPECT_EQ(f->severity, Finding::Severity::warning);
  EXPECT_EQ(c.severity("zero-size", Finding::Severity::error), Finding::Severity::error);

  SemanticNode parent = withAttribute(
      node("p", Role::Kind::container, Rect{}, {node("child", Role::Kind::button, Rect{})}), "quorbel.suppress", "*");
  EXPECT_FALSE(c.makeFinding("tap-target", parent, "m", std::nullopt, Finding::Severity::error));
  EXPECT_TRUE(c.makeFinding("tap-target", parent.children[0], "m", std::nullopt, Finding::Severity::error));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
