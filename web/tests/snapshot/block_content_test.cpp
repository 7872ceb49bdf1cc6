#include "web/snapshot/block_content.hpp"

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
  std::string name;
  Styles styles;
  Rect frame{0, 0, 100, 20};
  bool boxless = false;  // no layout row of its own (display: contents); its one child is nested under it
};

// Whether node 1, a list item under its list, holds block content over the given children (nodes 2 on).
bool holdsBlocks(const std::vector<Child>& children) {
  std::vector<std::int64_t> parents = {-1, 0};
  std::vector<std::int64_t> types = {kElementNode, kElementNode};
  std::vector<std::string> names = {"ol", "li"};
  LayoutByNode layout = {LayoutEntry{Rect{0, 0, 100, 200}, styles()},
                         LayoutEntry{Rect{0, 0, 100, 100}, styles({{"display", "list-item"}})}};
  for (const Child& child : children) {
    parents.push_back(1);
    types.push_back(child.name == "#text" ? kTextNode : kElementNode);
    names.push_back(child.name);
    if (child.boxless) {
      layout.push_back(std::nullopt);
      parents.push_back(static_cast<std::int64_t>(parents.size()) - 1);
      types.push_back(kElementNode);
      names.push_back("p");
    }
    layout.push_back(LayoutEntry{child.frame, child.name == "#text" ? StyleRow{} : styles(child.styles)});
  }
  return blockContentHolders(parents, types, names, layout)[1];
}

TEST(BlockContent, AnElementHoldsBlocksWhenItsFlowHoldsABlockWithArea) {
  struct Case {
    const char* name;
    std::vector<Child> children;
    bool holds;
  };
  const Styles inlineBox = {{"display", "inline"}};
  const Case cases[] = {
      {"a paragraph", {{"p"}}, true},
      {"a line of text, then a code block", {{"#text"}, {"code", inlineBox}, {"pre"}}, true},
      {"a nested list shown as a table", {{"#text"}, {"table", {{"display", "table"}}}}, true},
      {"a paragraph inside a wrapper with no box of its own", {{"div", {}, {0, 0, 100, 20}, true}}, true},
      {"a line of text with inline code", {{"#text"}, {"code", inlineBox}, {"#text"}}, false},
      {"a line of text over an empty block kept for its margin", {{"#text"}, {"div", {}, {0, 20, 100, 0}}}, false},
      {"its marker, laid out as a block", {{"::marker", {}}, {"#text"}}, false},
      {"a block floated beside its text", {{"#text"}, {"div", {{"float", "left"}}}}, false},
      {"a block placed out of the flow", {{"#text"}, {"div", {{"position", "absolute"}}}}, false},
      {"an inline-block box on its line", {{"#text"}, {"span", {{"display", "inline-block"}}}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(holdsBlocks(c.children), c.holds) << c.name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
