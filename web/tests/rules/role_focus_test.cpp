// A role names what an element is and puts nothing in the focus order: from the captured DOM to the keyboard rule,
// only a native control or a tabindex lets Tab reach a clickable element.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/web_keyboard_focus_rule.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;
using Attributes = std::vector<std::pair<std::string, std::string>>;

struct Inner {
  std::string tag;
  Attributes attributes;
};

// The keyboard findings on a page whose body holds one control, clickable or not, with what it holds inside: "control"
// for a finding on the control, else the node's id.
std::vector<std::string> keyboardFindings(const std::string& tag, Attributes attributes, bool clickable,
                                          const std::vector<Inner>& inside) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  FixtureNode control = element(body, tag, rect(10, 10, 120, 30), styles(), std::move(attributes));
  control.clickable = clickable;
  std::int64_t parent = d.add(std::move(control));
  const std::string controlID = "web/" + std::to_string(parent + 1);
  for (const Inner& each : inside) parent = d.add(element(parent, each.tag, rect(10, 10, 120, 30), styles(), each.attributes));
  d.add(textNode(parent, "Details", rect(14, 16, 60, 16)));
  std::vector<std::string> ids;
  for (const Finding& finding :
       WebKeyboardFocusRule().evaluate(DOMSnapshotAssembly::assemble(snapshot.build(), {0, 0, 800, 600}, {}), {}))
    ids.push_back(finding.nodeID == controlID ? "control" : finding.nodeID);
  return ids;
}

TEST(RoleFocusTest, ARoleAloneTakesNoFocus) {
  struct Case {
    const char* name;
    std::string tag;
    Attributes attributes;
    bool clickable;
    std::vector<Inner> inside;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> none;
  const std::vector<std::string> control{"control"};
  const Case cases[] = {
      {"a clickable div with a button's role", "DIV", {{"role", "button"}}, true, {}, control},
      {"the same given tabindex 0", "DIV", {{"role", "button"}, {"tabindex", "0"}}, true, {}, none},
      {"a clickable tab of a list", "LI", {{"role", "tab"}}, true, {}, control},
      {"a tab that is not clickable", "LI", {{"role", "tab"}}, false, {}, control},
      {"a native button", "BUTTON", {}, true, {}, none},
      {"a link with an address", "A", {{"href", "#details"}}, true, {}, none},
      {"a clickable tab whose link takes focus", "LI", {{"role", "tab"}}, true, {{"A", {{"href", "#details"}}}}, none},
      {"a tab whose link takes focus", "LI", {{"role", "tab"}}, false, {{"A", {{"href", "#details"}}}}, none},
      {"a clickable tab around a link without an address", "LI", {{"role", "tab"}}, true, {{"A", {}}}, control},
      {"a menu bar holding only a title", "UL", {{"role", "menubar"}}, false, {{"LI", {{"role", "none"}}}}, none},
      {"a clickable menu bar holding only a title", "UL", {{"role", "menubar"}}, true, {{"LI", {{"role", "none"}}}},
       control},
      {"a menu bar holding a menu item without an address", "UL", {{"role", "menubar"}}, false,
       {{"A", {{"role", "menuitem"}}}}, control},
  };
  for (const Case& c : cases) EXPECT_EQ(keyboardFindings(c.tag, c.attributes, c.clickable, c.inside), c.expected) << c.name;
}

// The keyboard findings on a tab list of three clickable tabs, each of the given tabindex ("" for none), each tab
// directly in the list or inside a list item: the index of each tab found.
std::vector<std::string> tabListFindings(const std::vector<std::string>& tabIndexes, bool wrapped) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t list = d.add(element(addPage(d), "UL", rect(10, 10, 390, 30), styles(), {{"role", "tablist"}}));
  std::vector<std::string> ids;
  for (std::size_t k = 0; k < tabIndexes.size(); ++k) {
    double x = 10 + 130.0 * static_cast<double>(k);
    std::int64_t parent = wrapped ? d.add(element(list, "LI", rect(x, 10, 120, 30), styles(), {})) : list;
    Attributes attributes{{"role", "tab"}};
    if (!tabIndexes[k].empty()) attributes.emplace_back("tabindex", tabIndexes[k]);
    FixtureNode tab = element(parent, wrapped ? "SPAN" : "LI", rect(x, 10, 120, 30), styles(), attributes);
    tab.clickable = true;
    std::int64_t at = d.add(std::move(tab));
    d.add(textNode(at, "Tab", rect(x + 4, 16, 40, 16)));
    ids.push_back("web/" + std::to_string(at + 1));
  }
  std::vector<std::string> found;
  for (const Finding& finding :
       WebKeyboardFocusRule().evaluate(DOMSnapshotAssembly::assemble(snapshot.build(), {0, 0, 800, 600}, {}), {}))
    for (std::size_t k = 0; k < ids.size(); ++k)
      if (finding.nodeID == ids[k]) found.push_back(std::to_string(k));
  return found;
}

TEST(RoleFocusTest, TheOtherItemsOfAGroupThatKeepsOneInTheTabOrderAreReachedByItsKeys) {
  const std::vector<std::string> none;
  for (bool wrapped : {false, true}) {
    EXPECT_EQ(tabListFindings({"0", "", ""}, wrapped), none) << "the selected tab is the group's tab stop";
    EXPECT_EQ(tabListFindings({"", "", ""}, wrapped), (std::vector<std::string>{"0", "1", "2"}))
        << "no tab of the list takes focus";
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
