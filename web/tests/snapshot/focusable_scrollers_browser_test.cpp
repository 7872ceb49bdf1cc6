// Scrollers in the tab order over a real DevTools session: a headless Chromium shows scroll containers that do and
// do not become tab stops by themselves, Tab is pressed through the page, and the capture marks focusable exactly
// the scrollers the presses landed on.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/tests/snapshot/live_page.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

const Rect kViewport{0, 0, quorbelui::testing::LivePage::kWidth, quorbelui::testing::LivePage::kHeight};

// Each scroller's id starts with "s-"; "tall" content reaches past its box downwards, "wide" sideways.
constexpr const char* kPage = R"html(<!doctype html>
<html><head><style>
  div[id^="s-"] { width: 200px; height: 40px; border: 1px solid; overflow: auto; margin: 2px; }
  .tall { height: 120px; } .wide { width: 600px; }
</style></head><body>
<button>first</button>
<div id="s-overflows"><div class="tall">text only</div></div>
<div id="s-fits"><div>fits</div></div>
<div id="s-scrollbars-fit" style="overflow: scroll"><div>fits</div></div>
<div id="s-hides" style="overflow: hidden"><div class="tall">hidden overflow</div></div>
<div id="s-clips" style="overflow: clip"><div class="tall">clipped overflow</div></div>
<div id="s-holds-button"><div class="tall"><button>inside</button></div></div>
<div id="s-holds-no-tab-stop"><div class="tall"><span tabindex="-1">script focus</span><button disabled>off</button>
  <button style="display: none">none</button><button style="visibility: hidden">hidden</button><a>no href</a></div></div>
<div id="s-scrolls-across" style="overflow-y: hidden"><div class="wide">wide</div></div>
<div id="s-overflows-hidden-axis" style="overflow-x: auto; overflow-y: hidden"><div class="tall">tall</div></div>
<div id="s-outer"><div id="s-inner"><div class="tall">inner</div></div><div class="tall"></div></div>
<div id="s-inert" inert><div class="tall">inert</div></div>
<div id="s-invisible" style="visibility: hidden"><div class="tall">invisible</div></div>
<div id="s-shadow-host"></div>
<div id="s-skipped" tabindex="-1"><div class="tall">taken out of the tab order</div></div>
<button>last</button>
<script>
  document.getElementById('s-shadow-host').attachShadow({mode: 'open'}).innerHTML =
      '<div style="height: 120px"><button>in a shadow tree</button></div>';
</script>
</body></html>)html";

// The id of the element holding the focus, inside shadow trees too.
constexpr const char* kFocusedID = R"js((() => {
  let element = document.activeElement;
  while (element && element.shadowRoot && element.shadowRoot.activeElement) element = element.shadowRoot.activeElement;
  return element ? element.id : '';
})())js";

std::string elementID(const SemanticNode& node) {
  const AttributeValue* id = node.attribute("web.id");
  return id && id->stringIf() ? *id->stringIf() : "";
}

bool isTrue(const SemanticNode& node, const char* key) {
  const AttributeValue* value = node.attribute(key);
  return value && value->boolValue() == true;
}

void pressTab(quorbelui::testing::LivePage& page) {
  for (const char* type : {"keyDown", "keyUp"})
    quorbelui::testing::command(page.transport(), "Input.dispatchKeyEvent",
                                {{"type", type}, {"key", "Tab"}, {"code", "Tab"}, {"windowsVirtualKeyCode", 9}},
                                page.session());
}

TEST(FocusableScrollersBrowser, TheScrollersTabLandsOnAreMarkedFocusable) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "no browser behind the test wrapper";
  quorbelui::testing::LivePage page;
  page.show("/scrollers.html", kPage);

  // The capture's tab stops: focusable, and not skipped by Tab.
  std::set<std::string> marked;
  const SemanticNode tree = DOMSnapshotAssembly::assemble(page.captureSnapshot(), kViewport, {});
  for (const SemanticNode* node : tree.flattened())
    if (isTrue(*node, "web.isFocusable") && !isTrue(*node, "web.skippedByTab") && elementID(*node).rfind("s-", 0) == 0)
      marked.insert(elementID(*node));

  // Twice as many presses as the page has tab stops goes round it at least once.
  std::set<std::string> reached;
  for (int press = 0; press < 24; ++press) {
    pressTab(page);
    const std::string id = quorbelui::testing::evaluateString(page.transport(), page.session(), kFocusedID);
    if (id.rfind("s-", 0) == 0) reached.insert(id);
  }
  const std::set<std::string> expected{"s-overflows", "s-holds-no-tab-stop", "s-scrolls-across", "s-inner"};
  EXPECT_EQ(reached, expected) << "the browser's own tab stops among the scrollers";
  EXPECT_EQ(marked, expected);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
