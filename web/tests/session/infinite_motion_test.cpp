#include "web/session/infinite_motion.hpp"

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

SemanticNode element(std::string id, double backendID, Rect frame, std::vector<SemanticNode> children = {}) {
  SemanticNode node = quorbelui::testing::node(std::move(id), Role::Kind::container, frame, std::move(children));
  node.attributes = {{"web.backendID", backendID}, {"web.tag", "div"}};
  return node;
}

TEST(InfiniteMotionTest, OnlyTheSubtreesOfEndlesslyAnimatedElementsLeaveTheComparison) {
  auto page = [](Rect spinner, Rect dot, Rect text) {
    return element("web/1", 1, {0, 0, 400, 400},
                   {element("web/2", 2, spinner, {element("web/3", 3, dot)}), element("web/4", 4, text)});
  };
  const SemanticNode turning = page({10, 10, 40, 40}, {12, 12, 5, 5}, {0, 100, 200, 20});
  const SemanticNode turned = page({8, 8, 44, 44}, {40, 12, 5, 5}, {0, 100, 200, 20});
  EXPECT_NE(turning, turned);
  EXPECT_EQ(withoutInfiniteMotion(turning, {2}), withoutInfiniteMotion(turned, {2}));
  EXPECT_EQ(withoutInfiniteMotion(turning, {}), turning);

  const SemanticNode loaded = page({10, 10, 40, 40}, {12, 12, 5, 5}, {0, 120, 200, 20});
  EXPECT_NE(withoutInfiniteMotion(turning, {2}), withoutInfiniteMotion(loaded, {2})) << "finite changes still count";
  const SemanticNode masked = withoutInfiniteMotion(turning, {2});
  EXPECT_EQ(masked.children[0].id, "web/2");
  EXPECT_TRUE(masked.children[0].children.empty());
}

TEST(InfiniteMotionTest, TheScrollAreasAroundEndlessMotionLeaveTheComparison) {
  // A clip holding a pulsing dot: its scroll area grows and shrinks with the dot.
  auto page = [](double reach) {
    SemanticNode clip = element("web/2", 2, {0, 0, 40, 40}, {element("web/3", 3, {0, 0, reach, reach})});
    setRectAttribute("web.hiddenScrollBounds", {0, 0, reach, reach}, clip.attributes);
    SemanticNode list = element("web/4", 4, {0, 100, 200, 50}, {element("web/5", 5, {0, 100, 200, 20})});
    setRectAttribute("web.scrollBounds", {0, 100, 200, 20 + reach}, list.attributes);
    return element("web/1", 1, {0, 0, 400, 400}, {std::move(clip), std::move(list)});
  };
  EXPECT_EQ(withoutInfiniteMotion(page(44), {3}).children[0], withoutInfiniteMotion(page(48), {3}).children[0]);
  const SemanticNode masked = withoutInfiniteMotion(page(44), {3});
  EXPECT_EQ(masked.children[0].attribute("web.hiddenScrollBoundsWidth"), nullptr);
  EXPECT_NE(masked.children[1].attribute("web.scrollBoundsHeight"), nullptr) << "a scroll area without motion stays";
  EXPECT_NE(withoutInfiniteMotion(page(44), {3}), withoutInfiniteMotion(page(48), {3}))
      << "the still list's scroll area still counts";
}

TEST(InfiniteMotionTest, OnlyTheElementsThatMoveWithoutEndAreMarked) {
  const SemanticNode tree = element("web/1", 1, {0, 0, 400, 400},
                                    {element("web/2", 2, {10, 10, 40, 40}, {element("web/3", 3, {12, 12, 5, 5})}),
                                     element("web/4", 4, {0, 100, 200, 20})});
  EXPECT_EQ(withEndlessMotion(tree, {}), tree);
  const SemanticNode marked = withEndlessMotion(tree, {2, 4});
  auto isMarked = [](const SemanticNode& node) {
    const AttributeValue* mark = node.attribute("web.endlessMotion");
    return mark != nullptr && *mark == AttributeValue(true);
  };
  EXPECT_FALSE(isMarked(marked));
  EXPECT_TRUE(isMarked(marked.children[0]));
  EXPECT_FALSE(isMarked(marked.children[0].children[0])) << "the rules extend the mark to what lies inside";
  EXPECT_TRUE(isMarked(marked.children[1]));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
