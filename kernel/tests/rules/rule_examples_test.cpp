// Each standard rule on the cases that tell its details apart.

#include <gtest/gtest.h>

#include "kernel/rules/clipped_content_rule.hpp"
#include "kernel/rules/content_overlap_rule.hpp"
#include "kernel/rules/duplicate_probe_id_rule.hpp"
#include "kernel/rules/empty_container_rule.hpp"
#include "kernel/rules/excessive_wrap_rule.hpp"
#include "kernel/rules/inconsistent_spacing_rule.hpp"
#include "kernel/rules/keyboard_focus_order_rule.hpp"
#include "kernel/rules/low_contrast_rule.hpp"
#include "kernel/rules/misalignment_rule.hpp"
#include "kernel/rules/offscreen_rule.hpp"
#include "kernel/rules/reduced_motion_rule.hpp"
#include "kernel/rules/sibling_overlap_rule.hpp"
#include "kernel/rules/tap_target_rule.hpp"
#include "kernel/rules/truncation_rule.hpp"
#include "kernel/rules/zero_size_rule.hpp"
#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {

using namespace quorbelui::testing;
using Lines = std::vector<std::string>;

struct Example {
  std::string what;
  SemanticNode tree;
  Lines expected;
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 844}, "examples");
};

void check(const LintRule& rule, const std::vector<Example>& examples) {
  for (const Example& e : examples) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(summaries(rule.evaluate(e.tree, e.context)), e.expected);
  }
}

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}) {
  return node(std::move(id), Role::Kind::container, frame, std::move(children));
}
SemanticNode button(std::string id, Rect frame) { return node(std::move(id), Role::Kind::button, frame); }
SemanticNode text(std::string id, Rect frame) { return node(std::move(id), Role::Kind::text, frame); }
SemanticNode custom(std::string id, std::string role, Rect frame, std::vector<SemanticNode> children = {}) {
  return node(std::move(id), Role::custom(std::move(role)), frame, std::move(children));
}

TEST(ClippedContentRule, Examples) {
  auto parentWith = [](SemanticNode parent, SemanticNode child) {
    parent.children.push_back(std::move(child));
    return screen({std::move(parent)});
  };
  SemanticNode parent = box("parent", {0, 0, 100, 40});
  check(ClippedContentRule(), {
      {"overflow of 0.6", parentWith(parent, text("child", {0, 0, 100.6, 20})),
       {"child error: 'child' extends 0.6 pt past the trailing edge of 'parent'"}},
      {"child of the root larger than the root", screen({text("big", {0, 0, 1000, 1000})}), {}},
      {"grandparent is named",
       screen({box("outer", {0, 0, 100, 100}, {box("inner", {0, 0, 50, 50}, {text("t", {0, 0, 120, 10})})})}),
       {"t error: 't' extends 20 pt past the trailing edge of 'outer'"}},
      {"tie goes to leading", parentWith(parent, text("c", {-3, 0, 50, 43})),
       {"c error: 'c' extends 3 pt past the leading edge of 'parent'"}},
      {"larger bottom wins", parentWith(parent, text("c", {-3, 0, 50, 44})),
       {"c error: 'c' extends 4 pt past the bottom edge of 'parent'"}},
      {"hidden scroll container ends the chain; its content is still judged inside",
       screen({box("outer", {0, 0, 100, 100},
                   {hidden(withAttribute(box("scroll", {0, 0, 100, 100}, {box("row", {0, 0, 100, 500}, {text("t", {0, 0, 150, 10})})}),
                                "scrollContainer", true))})}),
       {"t error: 't' extends 50 pt past the trailing edge of 'row'"}},
      {"overlay larger than its parent; content judged against the overlay only",
       screen({box("host", {0, 0, 100, 100},
                   {custom("pop", "AXPopover", {0, 0, 300, 300}, {text("t", {0, 0, 310, 10})})})}),
       {"t error: 't' extends 10 pt past the trailing edge of 'pop'"}},
      {"hidden, empty, spacer and system parents clip nothing",
       screen({hidden(box("h", {0, 0, 10, 10}, {text("a", {0, 0, 50, 5})})),
               box("z", {0, 0, 0, 10}, {text("b", {0, 0, 50, 5})}),
               node("s", Role::Kind::spacer, {0, 0, 10, 10}, {text("c", {0, 0, 50, 5})}),
               withAttribute(box("sys", {0, 0, 10, 10}, {text("d", {0, 0, 50, 5})}), "quorbel.rendering", "system")}),
       {}},
      {"path stands in for an empty id", parentWith(parent, text("", {0, 0, 110, 20})),
       {"root/container[0]/text[0] error: 'root/container[0]/text[0]' extends 10 pt past the trailing edge of "
        "'parent'"}},
  });
}

TEST(ContentOverlapRule, Examples) {
  auto rows = [](SemanticNode a, SemanticNode b, SemanticNode root = box("", {0, 0, 390, 844})) {
    root.children = {box("row1", {0, 0, 100, 20}, {std::move(a)}), box("row2", {0, 20, 100, 20}, {std::move(b)})};
    return root.withAssignedStructuralPaths("root");
  };
  SemanticNode t1 = text("text1", {0, 0, 100, 30});
  SemanticNode t2 = text("text2", {0, 20, 100, 20});
  std::string found = "text2 error: 'text2' overlaps 'text1' by 100 x ";
  std::string tail = " pt — the two have different parents, so no single container's layout can resolve it";
  check(ContentOverlapRule(), {
      {"0.6 high", rows(text("text1", {0, 0, 100, 20.6}), t2), {found + "0.6" + tail}},
      {"same parent is left to the sibling rule", screen({box("row", {0, 0, 100, 40}, {t1, t2})}), {}},
      {"one inside an overlay, one outside",
       screen({box("row1", {0, 0, 100, 20}, {t1}), withAttribute(box("sheet", {0, 0, 100, 100}, {t2}), "overlaySurface", true)}),
       {}},
      {"both inside one overlay",
       screen({withAttribute(box("sheet", {0, 0, 100, 100}, {box("row1", {0, 0, 100, 20}, {t1}), box("row2", {0, 20, 100, 20}, {t2})}),
                    "overlaySurface", true)}),
       {found + "10" + tail}},
      {"z-index on the root", rows(t1, t2, withZIndex(box("", {0, 0, 390, 844}), 0)), {}},
      {"ZStack on a path", rows(t1, t2, custom("", "ZStack", {0, 0, 390, 844})), {}},
      {"scrolled out of the container",
       screen({box("row1", {0, 0, 100, 20}, {t1}),
               withAttribute(box("scroll", {0, 20, 100, 20}, {text("text2", {0, 100, 100, 20})}), "scrollContainer", true)}),
       {}},
      {"half scrolled out: only the visible part counts",
       screen({box("row1", {0, 0, 100, 20}, {text("text1", {0, 0, 100, 40})}),
               withAttribute(box("scroll", {0, 20, 50, 20}, {text("text2", {0, 20, 100, 20})}), "scrollContainer", true)}),
       {"text2 error: 'text2' overlaps 'text1' by 50 x 20" + tail}},
      {"hidden container with visible children; a hidden leaf never counts",
       screen({hidden(box("row1", {0, 0, 100, 20}, {t1})), box("row2", {0, 20, 100, 20}, {t2, hidden(text("x", {0, 0, 100, 40}))})}),
       {found + "10" + tail}},
      {"paths never assigned and ids empty",
       box("", {0, 0, 390, 844}, {box("", {0, 0, 100, 20}, {text("", {0, 0, 100, 30})}),
                                  box("", {0, 20, 100, 20}, {text("", {0, 20, 100, 20})})}),
       {}},
      {"one leaf overlapping two earlier ones",
       screen({box("r1", {0, 0, 100, 20}, {text("a", {0, 0, 100, 30})}), box("r2", {0, 0, 100, 20}, {text("b", {0, 0, 100, 30})}),
               box("r3", {0, 20, 100, 20}, {text("c", {0, 20, 100, 20})})}),
       {"b error: 'b' overlaps 'a' by 100 x 30" + tail, "c error: 'c' overlaps 'a' by 100 x 10" + tail,
        "c error: 'c' overlaps 'b' by 100 x 10" + tail}},
      {"suppressed later leaf", rows(t1, withAttribute(t2, "quorbel.suppress", "content-overlap")), {}},
      {"suppressed earlier leaf", rows(withAttribute(t1, "quorbel.suppress", "content-overlap"), t2), {found + "10" + tail}},
  });
}

TEST(DuplicateProbeIDRule, Examples) {
  check(DuplicateProbeIDRule(), {
      {"hidden and zero-size nodes count, the root too",
       node("Row", Role::Kind::container, {0, 0, 10, 10},
            {hidden(text("Row", {0, 0, 1, 1})), text("row", {0, 0, 0, 0}), text("", {}), text("", {})}),
       {"Row error: probe id 'Row' appears 2 times — tree diffing falls back to positional matching and "
        "act-targeting becomes ambiguous"}},
      {"ids in code-point order", screen({text("b", {}), text("B", {}), text("b", {}), text("B", {})}),
       {"B error: probe id 'B' appears 2 times — tree diffing falls back to positional matching and act-targeting "
        "becomes ambiguous",
        "b error: probe id 'b' appears 2 times — tree diffing falls back to positional matching and act-targeting "
        "becomes ambiguous"}},
      {"only the first node's suppression counts",
       screen({withAttribute(text("a", {}), "quorbel.suppress", true), text("a", {}), text("b", {}),
               withAttribute(text("b", {}), "quorbel.suppress", true)}),
       {"b error: probe id 'b' appears 2 times — tree diffing falls back to positional matching and act-targeting "
        "becomes ambiguous"}},
  });
}

TEST(EmptyContainerRule, Examples) {
  auto hiddenLeaf = hidden(text("h", {0, 0, 10, 10}));
  check(EmptyContainerRule(), {
      {"a visible row with content", screen({text("title", {0, 0, 10, 10}),
                                             node("list", Role::Kind::list, {0, 0, 200, 100},
                                                  {node("row", Role::Kind::listRow, {0, 0, 200, 30}, {text("t", {0, 0, 50, 20})})})}),
       {}},
      {"no children at all", screen({text("title", {0, 0, 10, 10}), box("empty", {0, 0, 50, 50})}), {}},
      {"1.5 wide", screen({text("title", {0, 0, 10, 10}), box("thin", {0, 0, 1.5, 100}, {hiddenLeaf})}),
       {"thin warning: 'thin' reserves 1.5 x 100 pt but renders nothing"}},
      {"spacer and zero-width image",
       screen({text("title", {0, 0, 10, 10}),
               box("c", {0, 0, 50, 50}, {node("s", Role::Kind::spacer, {0, 0, 10, 10}), node("i", Role::Kind::image, {0, 0, 0, 10})})}),
       {"c warning: 'c' reserves 50 x 50 pt but renders nothing"}},
      {"outer reported, not inner",
       screen({text("title", {0, 0, 10, 10}), box("outer", {0, 0, 50, 50}, {box("inner", {0, 0, 20, 20}, {hiddenLeaf})})}),
       {"outer warning: 'outer' reserves 50 x 50 pt but renders nothing"}},
      {"suppressed outer lets the inner be reported",
       screen({text("title", {0, 0, 10, 10}),
               withAttribute(box("outer", {0, 0, 50, 50}, {box("inner", {0, 0, 20, 20}, {hiddenLeaf})}), "quorbel.suppress", "empty-container")}),
       {"inner warning: 'inner' reserves 20 x 20 pt but renders nothing"}},
      {"hidden container is not reported, containers below it are",
       screen({text("title", {0, 0, 10, 10}), hidden(box("h", {0, 0, 50, 50}, {box("inner", {0, 0, 20, 20}, {hiddenLeaf})}))}),
       {"inner warning: 'inner' reserves 20 x 20 pt but renders nothing"}},
      {"custom Container role is content, never a container",
       screen({custom("k", "Container", {0, 0, 50, 50}, {hiddenLeaf})}), {}},
      {"child container without children renders nothing",
       screen({text("title", {0, 0, 10, 10}), box("c", {0, 0, 50, 50}, {box("kid", {0, 0, 10, 10})})}),
       {"c warning: 'c' reserves 50 x 50 pt but renders nothing"}},
  });
}

TEST(ExcessiveWrapRule, Examples) {
  auto label = [](double width, double intrinsic, std::int64_t rendered, std::int64_t ideal) {
    return screen({withMetrics(text("label", {0, 0, width, 80}), intrinsic, rendered, ideal)});
  };
  LintContext none = LintContext::macOS(Rect{0, 0, 390, 844}, "s");
  none.maximumWrappedLines = 0;
  check(ExcessiveWrapRule(), {
      {"width at the tolerance", label(0.5, 350, 5, 5), {}},
      {"width past the tolerance", label(0.6, 3, 5, 5),
       {"label warning: 'label' wraps onto 5 lines — it needs 3 pt but was given 0.6 pt (5.0x)"}},
      {"rendered count plays no part", label(100, 500, 2, 5),
       {"label warning: 'label' wraps onto 5 lines — it needs 500 pt but was given 100 pt (5.0x)"}},
      {"a button with metrics", screen({withMetrics(button("b", {0, 0, 100, 80}), 350, 4, 4)}),
       {"b warning: 'b' wraps onto 4 lines — it needs 350 pt but was given 100 pt (3.5x)"}},
      {"hidden", screen({hidden(withMetrics(text("label", {0, 0, 100, 80}), 350, 4, 4))}), {}},
      {"maximum 0", label(100, 50, 1, 1), {"label warning: 'label' wraps onto 1 lines — it needs 50 pt but was given 100 pt (0.5x)"}, none},
  });
}

TEST(InconsistentSpacingRule, Examples) {
  auto column = [](std::vector<double> gaps, std::vector<SemanticNode> extra = {}) {
    std::vector<SemanticNode> items;
    double y = 0;
    for (std::size_t i = 0; i <= gaps.size(); ++i) {
      items.push_back(text("item" + std::to_string(i + 1), Rect{0, y, 100, 20}));
      if (i < gaps.size()) y += 20 + gaps[i];
    }
    for (SemanticNode& e : extra) items.push_back(std::move(e));
    return screen({box("column", {0, 0, 100, 400}, items)});
  };
  check(InconsistentSpacingRule(), {
      {"rhythm is a mean", column({8, 8.2, 7.9, 12}),
       {"item5 warning: 'item5' sits 12 pt below 'item4' but the other vertical gaps here are 8.03333 pt"}},
      {"0.4 departure", column({8, 8, 8.4, 8}), {}},
      {"0.6 departure", column({8, 8, 8.6, 8}),
       {"item4 warning: 'item4' sits 8.6 pt below 'item3' but the other vertical gaps here are 8 pt"}},
      {"half the gaps is no rhythm", column({8, 8, 16, 16}), {}},
      {"three members", column({8, 30}), {}},
      {"overlap of 0.4 still stacks", column({8, 8, -0.4, 8}),
       {"item4 warning: 'item4' sits -0.4 pt below 'item3' but the other vertical gaps here are 8 pt"}},
      {"overlap of 0.6 breaks the stack", column({8, 8, -0.6, 8}), {}},
      {"hidden, zero-width and spacer are not members",
       column({8, 8, 16, 8}, {hidden(text("h", {0, 50, 100, 5})), text("z", {0, 51, 0, 5}), node("s", Role::Kind::spacer, {0, 52, 100, 3})}),
       {"item4 warning: 'item4' sits 16 pt below 'item3' but the other vertical gaps here are 8 pt"}},
      {"a row",
       screen({box("row", {0, 0, 300, 20}, {button("a", {0, 0, 20, 20}), button("b", {30, 0, 20, 20}),
                                             button("c", {60, 0, 20, 20}), button("d", {110, 0, 20, 20})})}),
       {"d warning: 'd' sits 30 pt after 'c' but the other horizontal gaps here are 10 pt"}},
      {"diagonal",
       screen({box("d", {0, 0, 300, 300}, {button("a", {0, 0, 20, 20}), button("b", {30, 30, 20, 20}),
                                           button("c", {60, 60, 20, 20}), button("e", {110, 110, 20, 20})})}),
       {}},
      {"grid",
       screen({box("g", {0, 0, 300, 300}, {button("a", {0, 0, 20, 20}), button("b", {30, 0, 20, 20}),
                                           button("c", {0, 30, 20, 20}), button("e", {30, 30, 20, 20})})}),
       {}},
  });
}

TEST(KeyboardFocusOrderRule, Examples) {
  auto ordered = [](std::vector<double> orders) {
    std::vector<SemanticNode> items;
    for (std::size_t i = 0; i < orders.size(); ++i)
      items.push_back(withAttribute(text("n" + std::to_string(i + 1), {}), "focus.order", orders[i]));
    return screen(items);
  };
  std::string unreachable = " warning: '%' is interactive but not keyboard-focusable.";
  auto line = [](std::string id, std::string pattern) {
    return id + pattern.replace(pattern.find('%'), 1, id);
  };
  check(KeyboardFocusOrderRule(), {
      {"focused without ring attribute", screen({withAttribute(button("b", {}), "focused", true)}), {}},
      {"focus.focused alone, focused false", screen({withAttribute(withAttribute(withAttribute(button("b", {}), "focused", false), "focus.focused", true), "focus.ringVisible", false)}),
       {"b error: 'b' has keyboard focus without a visible focus ring."}},
      {"unreachable button unless disabled",
       screen({withAttribute(button("b", {}), "focus.focusable", false),
               withAttribute(withAttribute(button("d", {}), "focus.focusable", false), "disabled", true),
               withAttribute(withAttribute(button("w", {}), "focus.focusable", false), "web.disabled", true)}),
       {line("b", unreachable)}},
      {"clickable container",
       screen({withAttribute(withAttribute(box("c", {}), "web.isClickable", true), "web.isFocusable", false),
               withAttribute(box("k", {}), "web.isFocusable", false)}),
       {line("c", unreachable)}},
      {"tab index -1 despite focusable", screen({withAttribute(withAttribute(button("b", {}), "focus.focusable", true), "focus.tabIndex", -1)}),
       {line("b", unreachable)}},
      {"positive tab index",
       screen({withAttribute(text("a", {}), "focus.tabIndex", 0), withAttribute(text("b", {}), "focus.tabIndex", 2.7),
               withAttribute(withAttribute(text("c", {}), "focus.tabIndex", 0), "web.tabIndex", 3), withAttribute(text("d", {}), "web.tabIndex", 3)}),
       {"b warning: 'b' uses positive tabindex (2), overriding natural tab order.",
        "d warning: 'd' uses positive tabindex (3), overriding natural tab order."}},
      {"equal neighbours", ordered({1, 1, 2}), {}},
      {"a drop", ordered({2, 1}), {"n2 warning: 'n2' appears out of logical keyboard tab order (order 1 follows 2)."}},
      {"1, 5, 2, 3", ordered({1, 5, 2, 3}), {"n3 warning: 'n3' appears out of logical keyboard tab order (order 2 follows 5)."}},
      {"3, 1, 2", ordered({3, 1, 2}), {"n2 warning: 'n2' appears out of logical keyboard tab order (order 1 follows 3)."}},
      {"hidden node takes no part",
       screen({withAttribute(text("a", {}), "focus.order", 2), hidden(withAttribute(text("h", {}), "focus.order", 9)), withAttribute(text("b", {}), "focus.order", 3)}),
       {}},
      {"suppressed drop still moves the reference",
       screen({withAttribute(text("a", {}), "focus.order", 5), withAttribute(withAttribute(text("b", {}), "focus.order", 1), "quorbel.suppress", "*"),
               withAttribute(text("c", {}), "focus.order", 2)}),
       {}},
      {"non-finite order is ignored", ordered({2, INFINITY, 3}), {}},
  });
}

TEST(LowContrastRule, Examples) {
  auto label = [](AttributeValue ratio, std::optional<std::string> content = "Hi") {
    SemanticNode n = withAttribute(text("l", {0, 0, 10, 10}), "color.contrast", ratio);
    n.text = std::move(content);
    return screen({n});
  };
  check(LowContrastRule(), {
      {"4.499 prints as 4.50", label(4.499), {"l warning: 'l' text contrast is 4.50:1 (? on ?), below the 4.5:1 WCAG AA minimum"}},
      {"no text", label(1.0, std::nullopt), {}},
      {"empty text", label(1.0, ""), {}},
      {"ratio as a string", label("2.0"), {}},
      {"hidden", screen({hidden(withText(withAttribute(text("l", {}), "color.contrast", 2.0), "Hi"))}), {}},
  });
}

TEST(MisalignmentRule, Examples) {
  auto pair = [](double x1, double x2) {
    return screen({button("a", {x1, 0, 50, 30}), button("b", {x2, 40, 50, 30})});
  };
  check(MisalignmentRule(), {
      {"4 apart is deliberate", pair(0, 4), {}},
      {"3.75 apart is a miss", pair(0, 3.75), {"b warning: 'b' misses leading alignment with 'a' by 3.75 pt (3.75 vs 0)"}},
      {"1.25 apart", pair(0, 1.25), {"b warning: 'b' misses leading alignment with 'a' by 1.25 pt (1.25 vs 0)"}},
      {"aligned with a later reference settles the edge",
       screen({button("a", {0, 0, 50, 30}), button("b", {2, 40, 48, 30}), button("c", {2, 80, 48, 30})}),
       {"b warning: 'b' misses leading alignment with 'a' by 2 pt (2 vs 0)"}},
      {"closest earlier sibling per edge, the earlier on a tie; the largest edge miss wins",
       screen({button("a", {0, 0, 50, 30}), button("b", {3, 40, 50, 30}), button("c", {2, 80, 49.5, 30})}),
       {"b warning: 'b' misses leading alignment with 'a' by 3 pt (3 vs 0)",
        "c warning: 'c' misses trailing alignment with 'a' by 1.5 pt (51.5 vs 50)"}},
      {"zero-width, hidden and spacer children are not references",
       screen({button("a", {0, 0, 50, 30}), button("z", {1, 40, 0, 30}), hidden(button("h", {1, 40, 50, 30})),
               node("s", Role::Kind::spacer, {1, 40, 50, 30})}),
       {}},
      {"children of a hidden parent", screen({hidden(box("p", {0, 0, 100, 100}, {button("a", {0, 0, 50, 30}), button("b", {1, 40, 50, 30})}))}),
       {"b warning: 'b' misses leading alignment with 'a' by 1 pt (1 vs 0)"}},
  });
  EXPECT_EQ(MisalignmentRule::edgeFromRawValue("trailing"), MisalignmentRule::Edge::trailing);
  EXPECT_EQ(MisalignmentRule::edgeFromRawValue("Top"), std::nullopt);
  EXPECT_EQ(MisalignmentRule::value(MisalignmentRule::Edge::bottom, Rect{1, 2, 3, 4}), 6);
}

TEST(OffscreenRule, Examples) {
  auto judged = [](Rect viewport) { return LintContext::macOS(viewport, "s"); };
  SemanticNode far = button("far", {400, 0, 50, 50});
  SemanticNode fitted = withAttribute(node("", Role::Kind::container, {0, 0, 100, 100},
                                  {button("a", {200, 0, 10, 10}), button("b", {300, 0, 10, 10}), button("c", {0, 200, 10, 10})}),
                             "quorbel.sizing", "fitting")
                            .withAssignedStructuralPaths("root");
  check(OffscreenRule(), {
      {"no viewport", screen({far}),
       {"root warning: offscreen was not judged: the viewport is 0 x 0 pt, so there is no surface to compare 'root' "
        "content against"},
       judged(Rect{0, 0, 0, 0})},
      {"NaN viewport", screen({far}),
       {"root warning: offscreen was not judged: the viewport is nan x 10 pt, so there is no surface to compare 'root' "
        "content against"},
       judged(Rect{0, 0, NAN, 10})},
      {"touching the right edge is outside", screen({button("edge", {390, 0, 10, 10}), button("in", {389.9, 0, 10, 10})}),
       {"edge error: 'edge' is visible but sits entirely outside the 390 x 844 pt viewport (frame origin 390, 0)"}},
      {"hidden, zero-size and spacer", screen({hidden(far), button("z", {500, 0, 0, 10}), node("s", Role::Kind::spacer, {500, 0, 10, 10})}), {}},
      {"scroll container content is not judged, the container is",
       screen({withAttribute(box("scroll", {500, 0, 10, 10}, {button("x", {900, 0, 10, 10})}), "scrollContainer", true)}),
       {"scroll error: 'scroll' is visible but sits entirely outside the 390 x 844 pt viewport (frame origin 500, 0)"}},
      {"overlay becomes the surface",
       screen({withAttribute(box("sheet", {0, 0, 100, 50}, {button("in", {10, 10, 10, 10}), button("out", {10, 60, 10, 10})}), "overlaySurface", true)}),
       {"out error: 'out' is visible but sits entirely outside the 100 x 50 pt viewport (frame origin 10, 60)"}},
      {"sized by fitting", fitted,
       {"root warning: offscreen was not judged: 'root' was sized to its fitting size 100 x 100 pt because no "
        "viewport was given, and 3 visible node(s) lie outside it"},
       judged(Rect{0, 0, 100, 100})},
      {"sized by fitting, all inside", withAttribute(screen({}), "quorbel.sizing", "fitting"), {}},
      {"suppressing root", withAttribute(screen({far}), "quorbel.suppress", "offscreen"), {}, judged(Rect{0, 0, 0, 0})},
  });
  LintContext errors = judged(Rect{0, 0, 0, 0});
  std::vector<Finding> plain = OffscreenRule().evaluate(screen({}), errors);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(plain[0].isNotJudged());
  errors.severityOverrides["offscreen"] = Finding::Severity::error;
  std::vector<Finding> overridden = OffscreenRule().evaluate(screen({}), errors);
  ASSERT_EQ(overridden.size(), 1u);
  EXPECT_FALSE(overridden[0].isNotJudged());
}

TEST(ReducedMotionRule, Examples) {
  auto n = [](std::vector<std::pair<std::string, bool>> flags) {
    SemanticNode a = node("a", Role::Kind::image, {0, 0, 10, 10});
    for (auto& [key, value] : flags) a = withAttribute(a, "motion." + key, value);
    return screen({a});
  };
  std::string active = "a error: 'a' keeps active animations running while Reduce Motion is enabled.";
  std::string mismatch = "a error: 'a' reports prefers-reduced-motion: reduce mismatch.";
  std::string unsettled = "a warning: 'a' did not settle to a stable end-state geometry across animation frames.";
  check(ReducedMotionRule(), {
      {"active without request", n({{"hasActiveAnimation", true}}), {}},
      {"active wins over mismatch", n({{"reducedMotionRequested", true}, {"hasActiveAnimation", true}, {"prefersReducedMotionMatch", false}}), {active}},
      {"mismatch", n({{"reducedMotionRequested", true}, {"prefersReducedMotionMatch", false}}), {mismatch}},
      {"match", n({{"reducedMotionRequested", true}, {"prefersReducedMotionMatch", true}}), {}},
      {"unsettled alone", n({{"settled", false}}), {unsettled}},
      {"both, error first", n({{"reducedMotionRequested", true}, {"hasActiveAnimation", true}, {"settled", false}}), {active, unsettled}},
      {"hidden", screen({hidden(withAttribute(node("a", Role::Kind::image, {}), "motion.settled", false))}), {}},
  });
}

TEST(SiblingOverlapRule, Examples) {
  auto two = [](SemanticNode a, SemanticNode b) { return screen({std::move(a), std::move(b)}); };
  SemanticNode a = button("a", {0, 0, 100, 40});
  check(SiblingOverlapRule(), {
      {"touching", two(a, button("b", {0, 40, 100, 40})), {}},
      {"narrow overlap", two(a, button("b", {99.6, 0, 100, 40})), {}},
      {"z-index 0", two(withZIndex(a, 0), button("b", {0, 10, 100, 40})), {}},
      {"zstack parent", screen({custom("z", "zStack", {0, 0, 100, 100}, {a, button("b", {0, 10, 100, 40})})}), {}},
      {"system-rendered sibling", two(withAttribute(a, "quorbel.rendering", "system"), button("b", {0, 10, 100, 40})), {}},
      {"System with a capital is not", two(withAttribute(a, "quorbel.rendering", "System"), button("b", {0, 10, 100, 40})),
       {"b error: 'b' overlaps sibling 'a' by 100 x 30 pt"}},
      {"three mutually overlapping", screen({a, button("b", {0, 10, 100, 40}), button("c", {0, 20, 100, 40})}),
       {"b error: 'b' overlaps sibling 'a' by 100 x 30 pt", "c error: 'c' overlaps sibling 'a' by 100 x 20 pt",
        "c error: 'c' overlaps sibling 'b' by 100 x 30 pt"}},
      {"hidden or empty sibling", screen({a, hidden(button("b", {0, 10, 100, 40})), button("c", {0, 10, 0, 40})}), {}},
  });
}

TEST(TapTargetRule, Examples) {
  auto raw = [](SemanticNode n, std::vector<std::pair<std::string, AttributeValue>> bounds) {
    for (auto& [key, value] : bounds) n = withAttribute(n, "appkit.rawBounds." + key, value);
    return n;
  };
  check(TapTargetRule(), {
      {"image is not judged, menu is", screen({node("i", Role::Kind::image, {0, 0, 10, 10}), node("m", Role::Kind::menu, {0, 0, 10, 10})}),
       {"m error: 'm' is 10 x 10 pt, below the 12 x 12 pt minimum hit size"}},
      {"painted frame", screen({raw(button("b", {0, 0, 8, 8}), {{"x", 0}, {"y", 0}, {"width", 20}, {"height", 20}})}), {}},
      {"three raw bounds or a string: layout frame",
       screen({raw(button("b", {0, 0, 8, 8}), {{"x", 0}, {"y", 0}, {"width", 20}}),
               raw(button("c", {0, 0, 8, 8}), {{"x", 0}, {"y", 0}, {"width", 20}, {"height", "20"}})}),
       {"b error: 'b' is 8 x 8 pt, below the 12 x 12 pt minimum hit size",
        "c error: 'c' is 8 x 8 pt, below the 12 x 12 pt minimum hit size"}},
      {"zero-width and hidden", screen({button("z", {0, 0, 0, 8}), hidden(button("h", {0, 0, 8, 8}))}), {}},
  });
}

TEST(TruncationRule, Examples) {
  auto label = [](double width, double intrinsic, std::int64_t rendered, std::int64_t ideal) {
    return screen({withMetrics(text("label", {0, 0, width, 20}), intrinsic, rendered, ideal)});
  };
  check(TruncationRule(), {
      {"lines cut", label(100, 50, 1, 3), {"label error: 'label' rendered 1 of 3 lines"}},
      {"all lines, too narrow for one line is not judged at 3", label(10, 500, 3, 3), {}},
      {"more lines than needed, too narrow", label(100, 120, 2, 1),
       {"label error: 'label' needs 120 pt of width on one line but was given 100 pt"}},
      {"no metrics, or hidden", screen({text("a", {0, 0, 1, 1}), hidden(withMetrics(text("b", {}), 9, 1, 3))}), {}},
      {"a button with metrics", screen({withMetrics(button("b", {0, 0, 10, 10}), 10, 0, 2)}),
       {"b error: 'b' rendered 0 of 2 lines"}},
  });
  auto found = TruncationRule().evaluate(label(100, 50, 1, 3), LintContext::macOS(Rect{0, 0, 1, 1}, "s"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].suggestion, "allow 3 lines (.lineLimit(3)) or increase the frame height");
}

TEST(ZeroSizeRule, Examples) {
  SemanticNode painted = button("p", {0, 0, 40, 40});
  for (auto [key, value] : {std::pair{"x", 0.0}, {"y", 0.0}, {"width", 0.0}, {"height", 40.0}})
    painted = withAttribute(painted, std::string("appkit.rawBounds.") + key, value);
  check(ZeroSizeRule(), {
      {"image is a warning", screen({node("i", Role::Kind::image, {0, 0, 20, 0})}),
       {"i warning: 'i' is visible but its frame is 20 x 0 pt"}},
      {"negative container", screen({box("c", {0, 0, 20, -5})}), {"c warning: 'c' is visible but its frame is 20 x -5 pt"}},
      {"spacer and probe roles are exempt; the capitalised prefix is not",
       screen({node("s", Role::Kind::spacer, {}), custom("q", "quorbel.marker", {}), custom("Q", "Quorbel.marker", {})}),
       {"Q warning: 'Q' is visible but its frame is 0 x 0 pt"}},
      {"hidden; missing isVisible counts as visible", screen({hidden(button("h", {})), withVisibility(button("v", {}), std::nullopt)}),
       {"v error: 'v' is visible but its frame is 0 x 0 pt"}},
      {"empty painted bounds are the size shown", screen({painted}), {"p error: 'p' is visible but its frame is 0 x 40 pt"}},
  });
}

}  // namespace
}  // namespace quorbelui
