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
  };
  for (const Case& c : cases) EXPECT_EQ(keyboardFindings(c.tag, c.attributes, c.clickable, c.inside), c.expected) << c.name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
