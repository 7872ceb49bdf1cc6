// Mouse listeners on what the pointer cannot reach ask for no keyboard route.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/web_keyboard_focus_rule.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::page;
using testing::withAttributes;

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}) {
  return element(std::move(id), Role::Kind::container, frame, 3, "div", std::move(children));
}
SemanticNode listening(SemanticNode node) {
  return withAttributes(std::move(node), {{"web.isClickable", true}, {"web.isFocusable", false}});
}
SemanticNode passedThrough(SemanticNode node) { return withAttributes(std::move(node), {{"web.ignoresPointer", true}}); }

std::vector<std::string> unreachable(std::vector<SemanticNode> content) {
  std::vector<std::string> out;
  for (const Finding& finding :
       WebKeyboardFocusRule().evaluate(page({box("", {0, 0, 390, 844}, std::move(content))}), LintContext{}))
    out.push_back(finding.nodeID);
  return out;
}

TEST(MouseReachTest, ListenersThePointerCannotReachNeedNoFocus) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a chart's bar that shows its value on hover", {listening(box("web/1", {0, 0, 20, 80}))}, {"web/1"}},
      {"a line the mouse passes through", {passedThrough(listening(box("web/1", {0, 0, 200, 80})))}, {}},
      {"a 0 x 0 selection rectangle", {listening(box("web/1", {40, 40, 0, 0}))}, {}},
      {"a backdrop 0 pt wide", {listening(box("web/1", {0, 0, 0, 800}))}, {}},
      {"a 0 x 0 anchor whose content overflows it",
       {listening(box("web/1", {40, 40, 0, 0}, {box("", {40, 40, 30, 30})}))},
       {"web/1"}},
      {"a layer the mouse passes through, holding a part that takes it",
       {passedThrough(listening(box("web/1", {0, 0, 200, 80}, {box("", {10, 10, 20, 20})})))},
       {"web/1"}},
      {"a layer the mouse passes through, all of its parts too",
       {passedThrough(listening(box("web/1", {0, 0, 200, 80}, {passedThrough(box("", {10, 10, 20, 20}))})))},
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(unreachable(c.content), c.expected) << c.name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
