#include "web/snapshot/focusable_scrollers.hpp"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::styles;
using Styles = std::map<std::string, std::string>;

const Rect kBox{0, 0, 200, 40};
const Rect kTall{0, 0, 200, 120};
const Rect kWide{0, 0, 600, 40};
const Styles kScrolls{{"overflow-x", "auto"}, {"overflow-y", "auto"}};

// One element of a document: its parent's index, tag, attributes, styles (none: not rendered), its focusability by
// attributes, and its client and scroll rectangles.
struct Element {
  std::int64_t parent;
  std::string tag;
  ElementAttributes attributes;
  std::optional<Styles> styles = Styles{};
  bool focusable = false;
  std::optional<Rect> client;
  std::optional<Rect> scroll;
};

// Node 0 is the document's body, its content reaching past it; the elements follow it.
DocumentModel documentOf(const std::vector<Element>& elements) {
  DocumentModel model;
  model.parents = {-1};
  model.nodeTypes = {kElementNode};
  model.names = {"body"};
  model.attributes = {{}};
  model.focusable = {false};
  model.layout = {LayoutEntry{Rect{0, 0, 800, 600}, styles(kScrolls)}};
  model.clientRects = {Rect{0, 0, 800, 600}};
  model.scrollRects = {Rect{0, 0, 800, 6000}};
  for (const Element& each : elements) {
    model.parents.push_back(each.parent);
    model.nodeTypes.push_back(kElementNode);
    model.names.push_back(each.tag);
    model.attributes.push_back(each.attributes);
    model.focusable.push_back(each.focusable);
    model.layout.push_back(each.styles ? std::optional<LayoutEntry>(LayoutEntry{Rect{0, 0, 200, 40}, styles(*each.styles)})
                                       : std::nullopt);
    model.clientRects.push_back(each.client);
    model.scrollRects.push_back(each.scroll);
  }
  return model;
}


// A scroller (node 1) under the body, with the given styles and scroll rectangle.
Element scroller(Styles overrides = {}, Rect scroll = kTall, ElementAttributes attributes = {}) {
  Styles row = kScrolls;
  for (auto& [name, value] : overrides) row[name] = value;
  return {0, "div", std::move(attributes), row, false, kBox, scroll};
}
// A button inside the scroller.
Element button(ElementAttributes attributes = {}, std::optional<Styles> row = Styles{}) {
  return {1, "button", std::move(attributes), std::move(row), true};
}

TEST(FocusableScrollersTest, AScrollerHoldingNothingTabLandsOnIsATabStop) {
  struct Case {
    const char* name;
    std::vector<Element> elements;
    bool expected;  // for node 1
  };
  const Case cases[] = {
      {"content reaching past it downwards", {scroller()}, true},
      {"content that fits", {scroller({}, kBox)}, false},
      {"scrollbars around content that fits", {scroller({{"overflow-x", "scroll"}, {"overflow-y", "scroll"}}, kBox)}, false},
      {"content reaching past it sideways, the other axis hidden", {scroller({{"overflow-y", "hidden"}}, kWide)}, true},
      {"content reaching past it only on the axis it hides", {scroller({{"overflow-y", "hidden"}}, kTall)}, false},
      {"overflow hidden", {scroller({{"overflow-x", "hidden"}, {"overflow-y", "hidden"}})}, false},
      {"overflow clipped", {scroller({{"overflow-x", "clip"}, {"overflow-y", "clip"}})}, false},
      {"an inline box", {scroller({{"display", "inline"}})}, false},
      {"hidden from sight by visibility", {scroller({{"visibility", "hidden"}})}, false},
      {"inert", {scroller({}, kTall, {{"inert", ""}})}, false},
      {"taking focus by its own tabindex already", {Element{0, "div", {{"tabindex", "0"}}, kScrolls, true, kBox, kTall}}, false},
      {"a button inside", {scroller(), button()}, false},
      {"a button kept out of the tab order, a disabled one, an invisible one and an unrendered one inside",
       {scroller(), button({{"tabindex", "-1"}}), button({{"disabled", ""}}), button({}, Styles{{"visibility", "hidden"}}),
        button({}, std::nullopt)},
       true},
      {"a button inside an inert box inside", {scroller(), Element{1, "div", {{"inert", ""}}}, Element{2, "button", {}, Styles{}, true}}, true},
      {"a button under a box that is not rendered (display: contents)",
       {scroller(), Element{1, "div", {}, std::nullopt}, Element{2, "button", {}, Styles{}, true}}, false},
  };
  for (const Case& c : cases) {
    const std::vector<bool> scrollers = focusableScrollers(documentOf(c.elements));
    EXPECT_EQ(scrollers[1], c.expected) << c.name;
    EXPECT_FALSE(scrollers[0]) << c.name << ": the body scrolls as the viewport";
  }
}

TEST(FocusableScrollersTest, AScrollerHoldingAScrollerThatIsATabStopIsNone) {
  const std::vector<bool> scrollers = focusableScrollers(documentOf({scroller(), Element{1, "div", {}, kScrolls, false, kBox, kTall}}));
  EXPECT_EQ(scrollers, (std::vector<bool>{false, false, true}));
  const std::vector<bool> fitting = focusableScrollers(documentOf({scroller(), Element{1, "div", {}, kScrolls, false, kBox, kBox}}));
  EXPECT_EQ(fitting, (std::vector<bool>{false, true, false})) << "an inner box with nothing to scroll takes no focus";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
