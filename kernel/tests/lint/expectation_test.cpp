#include "kernel/lint/expectation.hpp"

#include <gtest/gtest.h>

#include "kernel/lint/rule_engine.hpp"
#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;
using Lines = std::vector<std::string>;
using Edge = Expectation::Edge;
using DC = DimensionConstraint;

LintContext phone() { return LintContext::macOS(Rect{0, 0, 390, 844}, "expectations"); }

SemanticNode save(Rect frame = {100, 0, 44, 44}) { return node("save", Role::Kind::button, frame); }

// A tree holding the node and, for relations, "cancel" at (0, 0, 50, 44) and "title" at x 10.
SemanticNode treeWith(SemanticNode n) {
  return screen({node("cancel", Role::Kind::button, {0, 0, 50, 44}), node("title", Role::Kind::text, {10, 50, 100, 20}),
                 std::move(n)});
}

Lines judge(const Expectation& e, const SemanticNode& tree, const LintContext& context = phone()) {
  return summaries(e.evaluate(tree, context));
}

TEST(Expectation, MissingNodeIsOneUnsuppressibleError) {
  Expectation e = Expectation("save").text("Save").visible();
  LintContext warned = phone();
  warned.severityOverrides["expectation"] = Finding::Severity::warning;
  SemanticNode tree = withAttribute(screen({}), "quorbel.suppress", "*");
  std::vector<Finding> found = e.evaluate(tree, warned);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], (Finding{"expectation", Finding::Severity::error, "save",
                               "expected 'save' but no such element is in the tree",
                               "check the probe id, or attach .quorbelProbe(\"save\") to the element this expectation "
                               "describes"}));
  EXPECT_EQ(judge(Expectation("save"), screen({})),
            Lines{"save error: expected 'save' but no such element is in the tree"});
  EXPECT_EQ(judge(Expectation("save"), treeWith(save())), Lines{});
  EXPECT_EQ(judge(Expectation(""), screen({node("", Role::Kind::text, {})})),
            Lines{" error: expected '' but no such element is in the tree"});
}

TEST(Expectation, OverridesAndSuppressionApplyToPredicateFindings) {
  Expectation e = Expectation("save").text("Save").enabled().role(Role::Kind::toggle);
  SemanticNode tree = treeWith(withAttribute(withText(save(), "Cancel"), "enabled", false));
  LintContext warned = phone();
  warned.severityOverrides["expectation"] = Finding::Severity::warning;
  EXPECT_EQ(judge(e, tree, warned), (Lines{"save warning: 'save' reads \"Cancel\" but was expected to read \"Save\"",
                                           "save warning: 'save' is disabled",
                                           "save warning: 'save' is a button but was expected to be a toggle"}));
  for (AttributeValue value : {AttributeValue("expectation"), AttributeValue("*"), AttributeValue(true)})
    EXPECT_EQ(judge(e, treeWith(withAttribute(withAttribute(withText(save(), "Cancel"), "enabled", false),
                                              "quorbel.suppress", value))),
              Lines{});
}

TEST(Expectation, PredicateMessages) {
  struct Case {
    std::string what;
    Expectation expectation;
    SemanticNode node;
    Lines expected;
  };
  SemanticNode plain = save();
  const Case cases[] = {
      {"trailing space",
       Expectation("save").text("Save"),
       withText(save(), "Save "),
       {"save error: 'save' reads \"Save \" but was expected to read \"Save\""}},
      {"no text, empty expected",
       Expectation("save").text(""),
       plain,
       {"save error: 'save' reads no text but was expected to read \"\""}},
      {"contains",
       Expectation("save").textContains("av").textContains("AV"),
       withText(save(), "Save"),
       {"save error: 'save' reads \"Save\" which does not contain \"AV\""}},
      {"exactly holds at 43.5 and 44.5",
       Expectation("save").width(DC::exactly(44)).height(DC::exactly(44)),
       save({0, 0, 43.5, 44.5}),
       {}},
      {"exactly fails at 44.6",
       Expectation("save").width(DC::exactly(44)),
       save({0, 0, 44.6, 44}),
       {"save error: 'save' is 44.6 pt wide, expected exactly 44 pt"}},
      {"at least",
       Expectation("save").width(DC::atLeast(44)),
       save({0, 0, 43.99, 44}),
       {"save error: 'save' is 43.99 pt wide, expected at least 44 pt"}},
      {"at most, tall",
       Expectation("save").height(DC::atMost(20)),
       save({0, 0, 44, 44}),
       {"save error: 'save' is 44 pt tall, expected at most 20 pt"}},
      {"between reversed",
       Expectation("save").height(DC::between(10, 5)),
       save({0, 0, 44, 7}),
       {"save error: 'save' is 7 pt tall, expected between 10 and 5 pt"}},
      {"between 10 and 20.5",
       Expectation("save").width(DC::between(10, 20.5)),
       save({0, 0, 44, 7}),
       {"save error: 'save' is 44 pt wide, expected between 10 and 20.5 pt"}},
      {"NaN width",
       Expectation("save").width(DC::atLeast(0)),
       save({0, 0, NAN, 7}),
       {"save error: 'save' is nan pt wide, expected at least 0 pt"}},
      {"right of at 0.5 inside", Expectation("save").rightOf("cancel"), save({49.5, 0, 10, 10}), {}},
      {"right of at 0.6 inside",
       Expectation("save").rightOf("cancel"),
       save({49.4, 0, 10, 10}),
       {"save error: 'save' is not to the right of 'cancel'"}},
      {"left of, above, below",
       Expectation("save").leftOf("cancel").above("cancel").below("cancel"),
       save({0, 0, 10, 10}),
       {"save error: 'save' is not to the left of 'cancel'", "save error: 'save' is not above 'cancel'",
        "save error: 'save' is not below 'cancel'"}},
      {"above fails",
       Expectation("save").above("title"),
       save({0, 50.6, 10, 10}),
       {"save error: 'save' is not above 'title'"}},
      {"other missing",
       Expectation("save").rightOf("gone").leftOf("gone").above("gone").below("gone").contained("gone").aligned(
           Edge::top, "gone"),
       plain,
       {"save error: 'save' was expected to the right of 'gone', which is not in the tree",
        "save error: 'save' was expected to the left of 'gone', which is not in the tree",
        "save error: 'save' was expected above 'gone', which is not in the tree",
        "save error: 'save' was expected below 'gone', which is not in the tree",
        "save error: 'save' was expected inside 'gone', which is not in the tree",
        "save error: 'save' was expected top-aligned with 'gone', which is not in the tree"}},
      {"aligned 10.5 holds, 10.6 fails",
       Expectation("save").aligned(Edge::leading, "title"),
       save({10.6, 0, 5, 5}),
       {"save error: 'save' is not leading-aligned with 'title'"}},
      {"aligned at 10.5", Expectation("save").aligned(Edge::leading, "title"), save({10.5, 0, 5, 5}), {}},
      {"contained in an identical frame", Expectation("save").contained("cancel"), save({0, 0, 50, 44}), {}},
      {"not contained",
       Expectation("save").contained("cancel"),
       save({0, 0, 51, 44}),
       {"save error: 'save' is not inside 'cancel'"}},
      {"visible, unobservable wins over true",
       Expectation("save").visible(),
       withVisibility(withAttribute(save(), "quorbel.visibility", "unobservable"), true),
       {"save error: 'save' visibility could not be observed"}},
      {"visible, absent",
       Expectation("save").visible(),
       save(),
       {"save error: 'save' visibility could not be observed"}},
      {"visible, false", Expectation("save").visible(), hidden(save()), {"save error: 'save' is not visible"}},
      {"visible, other attribute value",
       Expectation("save").visible(),
       withVisibility(withAttribute(save(), "quorbel.visibility", "observed"), true),
       {}},
      {"enabled unless false", Expectation("save").enabled(), withAttribute(save(), "enabled", "false"), {}},
      {"onscreen",
       Expectation("save").onscreen(),
       save({0, 900, 390, 44}),
       {"save error: 'save' renders at Rect(x: 0.0, y: 900.0, width: 390.0, height: 44.0) which is not inside the "
        "Rect(x: 0.0, y: 0.0, width: 390.0, height: 844.0) viewport"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(judge(c.expectation, treeWith(c.node)), c.expected);
  }
}

TEST(Expectation, SuggestionsOfTheVisibilityAndPlacementFailures) {
  auto suggestion = [](const Expectation& e, SemanticNode n) {
    std::vector<Finding> found = e.evaluate(treeWith(std::move(n)), phone());
    return found.size() == 1 ? found[0].suggestion : std::optional<std::string>("(none)");
  };
  EXPECT_EQ(suggestion(Expectation("save").visible(),
                       withVisibility(withAttribute(save(), "quorbel.visibility", "unobservable"), true)),
            "the pixel check could not place this element in the render (offscreen, or the render was unavailable); "
            "fix its position so it lies inside the viewport, or assert .onscreen first");
  EXPECT_EQ(suggestion(Expectation("save").visible(), save()),
            "no pixel or accessibility observation covers this element; run the check through a path that observes "
            "visibility");
  EXPECT_EQ(suggestion(Expectation("save").onscreen(), save({0, 900, 10, 10})),
            "the element is laid out beyond the visible area — check for a fixed offset, a negative padding, or a "
            "parent wider than the viewport");
  EXPECT_EQ(suggestion(Expectation("save").rightOf("gone"), save()), "check the probe id 'gone'");
  EXPECT_EQ(suggestion(Expectation("save").textContains("x"), save()), std::nullopt);
}

TEST(Expectation, BuildersLeaveTheOriginalUnchanged) {
  Expectation base("save");
  Expectation more = base.text("Save");
  EXPECT_EQ(judge(base, treeWith(save())), Lines{});
  EXPECT_EQ(judge(more, treeWith(save())).size(), 1u);
  EXPECT_EQ(more.nodeID(), "save");
}

TEST(ExpectationSet, VisibilityRequestsAndEvaluationOrder) {
  ExpectationSet set("screen",
                     {Expectation("a").visible().visible(), Expectation("b").text("B"), Expectation("c").visible()});
  EXPECT_EQ(set.visibilityRequests(), (std::set<std::string>{"a", "c"}));
  EXPECT_EQ(Expectation("a").visible().visible().visibilityRequests(), std::vector<std::string>{"a"});
  EXPECT_TRUE(Expectation("b").text("B").visibilityRequests().empty());

  SemanticNode tree = screen({node("b", Role::Kind::text, {}), withVisibility(node("a", Role::Kind::text, {}), false)});
  EXPECT_EQ(summaries(set.evaluate(tree, phone())),
            (Lines{"a error: 'a' is not visible", "a error: 'a' is not visible",
                   "b error: 'b' reads no text but was expected to read \"B\"",
                   "c error: expected 'c' but no such element is in the tree"}));
}

TEST(ExpectationSet, RunsAsARuleOfTheEngine) {
  auto set = std::make_shared<ExpectationSet>("s", std::vector<Expectation>{Expectation("gone")});
  LintRuleList rules = RuleEngine::standardRules();
  rules.push_back(set);
  SemanticNode tree = screen({node("a", Role::Kind::text, {0, 0, 10, 10})});
  Quorbel quorbel = RuleEngine::run(rules, tree, phone(), false);
  EXPECT_EQ(summaries(quorbel.findings), Lines{"gone error: expected 'gone' but no such element is in the tree"});
  LintContext disabled = phone();
  disabled.disabledRules.insert("expectation");
  EXPECT_TRUE(RuleEngine::run(rules, tree, disabled, false).findings.empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
