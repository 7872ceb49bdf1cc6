#include "web/rules/web_paint_semantics.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebPaintSemantics {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::positioned;
using testing::withAttributes;

TEST(WebPaintSemanticsTest, ClipsClampAndIntersect) {
  Clip right{std::nullopt, 50.0, std::nullopt, std::nullopt};
  EXPECT_EQ(right.clamp(Rect{10, 10, 100, 20}), (Rect{10, 10, 40, 20}));
  EXPECT_EQ((Clip{std::nullopt, 10.0, std::nullopt, std::nullopt}).clamp(Rect{10, 10, 100, 20}), std::nullopt);
  EXPECT_EQ(Clip::intersection(Clip{5.0, std::nullopt, std::nullopt, std::nullopt},
                               Clip{8.0, 20.0, std::nullopt, std::nullopt}),
            (Clip{8.0, 20.0, std::nullopt, std::nullopt}));
  EXPECT_EQ(boundaryClip({}), std::nullopt);
  EXPECT_EQ(combinedClip({std::nullopt, std::nullopt}), std::nullopt);
  EXPECT_EQ(combinedClip({std::nullopt, Clip::of(Rect{0, 0, 10, 10}), Clip::of(Rect{5, -5, 10, 10})}),
            (Clip{5.0, 10.0, 0.0, 5.0}));
}

TEST(WebPaintSemanticsTest, PositioningNeedsConsistentIntegralDepths) {
  struct Depths {
    double depth, root, containingBlock;
    std::optional<std::pair<std::int64_t, std::int64_t>> expected;
  };
  const Depths cases[] = {{3, 0, -1, std::pair<std::int64_t, std::int64_t>{0, -1}},
                          {7, 6, 2, std::pair<std::int64_t, std::int64_t>{6, 2}},
                          {257, 0, -1, std::nullopt},
                          {3, 2, 2, std::nullopt},
                          {2.5, 0, -1, std::nullopt},
                          {3, 2.5, -1, std::nullopt},
                          {3, 4, -1, std::nullopt},
                          {3, 0, -2, std::nullopt}};
  for (const Depths& c : cases) {
    SemanticNode node =
        positioned(element("n", Role::Kind::container, {}, 0, "div"), c.depth, c.root, c.containingBlock);
    EXPECT_EQ(positioning(node), c.expected) << c.depth << " " << c.root << " " << c.containingBlock;
  }
  EXPECT_EQ(positioning(element("n", Role::Kind::container, {}, 3, "div")), std::nullopt);
}

TEST(WebPaintSemanticsTest, ANodeEscapesABoundaryBetweenItsContainingBlockAndItsPositioningRoot) {
  const Boundary boundary(Clip{}, 4, "F");
  auto node = [](double root, double containingBlock, std::string frame) {
    return withAttributes(positioned(element("n", Role::Kind::container, {}, 0, "div"), 7, root, containingBlock),
                          {{"web.frame", std::move(frame)}});
  };
  EXPECT_TRUE(boundary.isEscaped(node(6, 2, "F")));
  EXPECT_FALSE(boundary.isEscaped(node(4, 2, "F")));
  EXPECT_FALSE(boundary.isEscaped(node(6, 4, "F")));
  EXPECT_FALSE(boundary.isEscaped(node(6, 2, "G")));
  EXPECT_FALSE(Boundary(Clip{}, 4, std::nullopt).isEscaped(node(6, 2, "F")));
  EXPECT_FALSE(Boundary(Clip{}, 4, "").isEscaped(withAttributes(node(6, 2, ""), {})));
  EXPECT_FALSE(Boundary(Clip{}, 257, "F").isEscaped(node(6, 2, "F")));

  SemanticNode imposing = withAttributes(element("a", Role::Kind::container, {}, 4, "div"), {{"web.frame", "F"}});
  EXPECT_EQ(Boundary(Clip{}, imposing), boundary);
}

TEST(WebPaintSemanticsTest, OnlyHiddenAndClipClipOverflow) {
  const std::string values[] = {"hidden", "clip", "Hidden", "visible", "auto", "scroll"};
  const bool clips[] = {true, true, false, false, false, false};
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(clipsOverflow(&values[i]), clips[i]) << values[i];
  EXPECT_FALSE(clipsOverflow(nullptr));
}

TEST(WebPaintSemanticsTest, FontBoxOnlyOverlapNeedsOneInlineContextOnSeparateLines) {
  Attributes inlineText = {{"web.fontBoxOnly", true}, {"web.inlineFormattingContext", "ifc1"}};
  SemanticNode a = withAttributes(element("a", Role::Kind::text, {}, 3, "#text"), inlineText);
  SemanticNode b = withAttributes(element("b", Role::Kind::container, {}, 3, "a"), inlineText);
  b = withAttributes(b, {{"web.inlineCandidate", true}});
  EXPECT_TRUE(isFontBoxOnlyOverlap(a, b, 10, 10.6));
  EXPECT_FALSE(isFontBoxOnlyOverlap(a, b, 10, 10.5));
  EXPECT_FALSE(isFontBoxOnlyOverlap(a, withAttributes(b, {{"web.inlineFormattingContext", "ifc2"}}), 10, 30));
  EXPECT_FALSE(isFontBoxOnlyOverlap(a, withAttributes(b, {{"web.frame", "other"}}), 10, 30));
  EXPECT_FALSE(isFontBoxOnlyOverlap(a, withAttributes(b, {{"web.fontBoxOnly", false}}), 10, 30));
  EXPECT_FALSE(isFontBoxOnlyOverlap(a, withAttributes(b, {{"web.inlineCandidate", false}}), 10, 30));
  EXPECT_FALSE(isFontBoxOnlyOverlap(withAttributes(a, {{"web.inlineFormattingContext", ""}}),
                                    withAttributes(b, {{"web.inlineFormattingContext", ""}}), 10, 30));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebPaintSemantics
