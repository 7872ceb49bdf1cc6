#include "web/snapshot/outer_margins.hpp"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/snapshot/element_semantics.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::styles;
using Styles = std::map<std::string, std::string>;

struct Child {
  Styles styles;
  bool text = false;
};

// The outer margins of node 1, a box under a container, over the given children (nodes 2 on); a
// child's own children, where given, are nested one level deeper as a chain.
std::vector<OuterMargins> marginsOf(const Styles& container, const Styles& box, const std::vector<Child>& children,
                                    const std::vector<Styles>& chain = {}) {
  std::vector<std::int64_t> parents = {-1, 0};
  std::vector<std::int64_t> types = {kElementNode, kElementNode};
  std::vector<std::optional<std::string>> values = {std::nullopt, std::nullopt};
  LayoutByNode layout = {LayoutEntry{Rect{0, 0, 100, 100}, styles(container)},
                         LayoutEntry{Rect{0, 0, 100, 100}, styles(box)}};
  auto add = [&](std::int64_t parent, const Child& child) {
    parents.push_back(parent);
    types.push_back(child.text ? kTextNode : kElementNode);
    values.push_back(child.text ? std::optional<std::string>("Intro") : std::nullopt);
    layout.push_back(LayoutEntry{Rect{0, 0, 100, 20}, child.text ? StyleRow{} : styles(child.styles)});
  };
  for (const Child& child : children) add(1, child);
  for (const Styles& nested : chain) add(static_cast<std::int64_t>(parents.size()) - 1, Child{nested});
  return outerMargins(parents, types, values, layout);
}

TEST(OuterMargins, TopAndBottomCollapseWithTheEndChildrenWhereNothingSeparatesThem) {
  struct Case {
    const char* name;
    Styles container;
    Styles box;
    std::vector<Child> children;
    double top;
    double bottom;
  };
  const Styles heading = {{"margin-top", "20px"}, {"margin-bottom", "10px"}};
  const Case cases[] = {
      {"a section led by a heading stands off by the heading's margins", {}, {}, {{heading}}, 20, 10},
      {"the larger margin wins", {}, {{"margin-top", "30px"}, {"margin-bottom", "4px"}}, {{heading}}, 30, 10},
      {"a negative margin is added to the largest positive", {}, {{"margin-top", "-5px"}}, {{heading}}, 15, 10},
      {"a padding keeps the child's top margin inside", {}, {{"padding-top", "4px"}}, {{heading}}, 0, 10},
      {"a border keeps the child's bottom margin inside", {}, {{"border-bottom-width", "1px"}}, {{heading}}, 20, 0},
      {"a line of text before the child", {}, {}, {{{}, true}, {heading}}, 0, 10},
      {"a floated first child is passed over",
       {},
       {},
       {{{{"float", "left"}, {"margin-top", "50px"}}}, {heading}},
       20,
       10},
      {"an inline-block child", {}, {}, {{{{"display", "inline-block"}, {"margin-top", "20px"}}}}, 0, 0},
      {"a box that clips its overflow", {}, {{"overflow-y", "hidden"}}, {{heading}}, 0, 0},
      {"a flex item", {{"display", "flex"}}, {}, {{heading}}, 0, 0},
      {"a flex container's own margins only", {}, {{"display", "flex"}, {"margin-top", "8px"}}, {{heading}}, 8, 0},
  };
  for (const Case& c : cases) {
    std::vector<OuterMargins> margins = marginsOf(c.container, c.box, c.children);
    EXPECT_EQ(margins[1].top, c.top) << c.name;
    EXPECT_EQ(margins[1].bottom, c.bottom) << c.name;
  }
}

TEST(OuterMargins, CollapseThroughNestedBlocksAndKeepEveryElementsOwnSideMargins) {
  std::vector<OuterMargins> margins =
      marginsOf({}, {}, {{{{"margin-left", "5px"}, {"margin-right", "6px"}}}}, {{{"margin-top", "16px"}}});
  EXPECT_EQ(margins[1], (OuterMargins{16, 0, 0, 0}));
  EXPECT_EQ(margins[2], (OuterMargins{16, 6, 0, 5}));
  EXPECT_EQ(margins[3], (OuterMargins{16, 0, 0, 0}));
  std::vector<OuterMargins> floated = marginsOf({}, {}, {{{{"float", "right"}, {"margin-left", "12px"}}}});
  EXPECT_EQ(floated[2], (OuterMargins{0, 0, 0, 12}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
