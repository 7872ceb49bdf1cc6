// The key listener step over a real DevTools session: a headless Chromium shows a carousel that takes focus and
// moves by its own keys beside items that only a page-wide key handler or an unfocused strip listens for, and the
// keyboard rule reaches the carousel's slides through it; and views the page pans by wheel or drag beside boxes
// that only take clicks or nothing, which the clipping rule tells apart through it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "web/rules/web_clipping_rule.hpp"
#include "web/rules/web_keyboard_focus_rule.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/key_listeners.hpp"
#include "web/snapshot/transport_command_sender.hpp"
#include "web/tests/snapshot/live_page.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::chrono_literals;

const Rect kViewport{0, 0, quorbelui::testing::LivePage::kWidth, quorbelui::testing::LivePage::kHeight};

constexpr const char* kPage = R"html(<!doctype html>
<html><head><style>
  .row { display: flex; gap: 10px; margin: 10px; }
  .row > div { width: 120px; height: 60px; background: #cde; }
</style></head><body>
<div id="carousel" class="row" tabindex="0">
  <div id="slide1" onclick="pick(1)">One</div><div id="slide2" onclick="pick(2)">Two</div>
</div>
<div id="panel" class="row" tabindex="0"><div id="thumb1" onclick="pick(3)">Three</div></div>
<div id="strip" class="row"><div id="thumb2" onclick="pick(4)">Four</div></div>
<script>
  function pick(n) { document.title = String(n); }
  document.getElementById('carousel').addEventListener('keydown', event => pick(event.key));
  document.getElementById('strip').addEventListener('keyup', event => pick(event.key));
  document.addEventListener('keydown', event => pick(event.key));
  document.body.addEventListener('keypress', event => pick(event.key));
  document.documentElement.addEventListener('keydown', event => pick(event.key));
  window.addEventListener('keydown', event => pick(event.key));
</script>
</body></html>)html";

std::string elementID(const SemanticNode& node) {
  const AttributeValue* id = node.attribute("web.id");
  return id && id->stringIf() ? *id->stringIf() : "";
}

// The page shown and captured with its elements' listeners, its nodes given their structural paths.
SemanticNode capturedWithListeners(quorbelui::testing::LivePage& page, const char* path, const char* html) {
  page.show(path, html);
  TransportCommandSender sender(page.transport(), page.session());
  WebInlineGeometry::Budget budget;
  budget.deadline = std::chrono::steady_clock::now() + 60s;
  SemanticNode tree =
      DOMSnapshotAssembly::assemble(KeyListeners::measure(page.captureSnapshot(), budget, sender), kViewport, {});
  DOMSnapshotAssembly::assignStructuralPaths(tree, "root");
  return tree;
}

// The ids of the elements that carry `key` as true.
std::set<std::string> markedWith(const SemanticNode& tree, std::string_view key) {
  std::set<std::string> marked;
  for (const SemanticNode* node : tree.flattened())
    if (const AttributeValue* value = node->attribute(key); value && value->boolValue() == true)
      marked.insert(elementID(*node));
  return marked;
}

// The ids of the elements the rule reports.
std::set<std::string> reportedBy(const LintRule& rule, const SemanticNode& tree) {
  std::set<std::string> reported;
  for (const Finding& finding : rule.evaluate(tree, {}))
    for (const SemanticNode* node : tree.flattened())
      if (node->structuralPath == finding.nodeID) reported.insert(elementID(*node));
  return reported;
}

TEST(KeyListenersBrowser, ElementsWithTheirOwnKeyListenersAreMarkedAndTheirItemsReached) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "no browser behind the test wrapper";
  quorbelui::testing::LivePage page;
  SemanticNode tree = capturedWithListeners(page, "/carousel.html", kPage);
  EXPECT_EQ(markedWith(tree, "web.handlesKeys"), (std::set<std::string>{"carousel", "strip"}))
      << "the document's, the root's, the body's and the window's listeners mark no element";
  EXPECT_EQ(reportedBy(WebKeyboardFocusRule(), tree), (std::set<std::string>{"thumb1", "thumb2"}))
      << "a focusable panel without keys of its own, and a strip with keys that takes no focus, reach nothing";
}

constexpr const char* kViewsPage = R"html(<!doctype html>
<html><head><style>
  .view { width: 200px; height: 60px; margin: 10px; overflow: hidden; font: 16px sans-serif; }
  .picture { width: 600px; }
</style></head><body>
<div id="wheeled" class="view">
  <div id="wheeledPicture" class="picture">A line of words that runs on past the edge of its view</div>
</div>
<div id="dragged" class="view">
  <div id="draggedPicture" class="picture">A line of words that runs on past the edge of its view</div>
</div>
<div id="clicked" class="view">
  <div id="clickedPicture" class="picture">A line of words that runs on past the edge of its view</div>
</div>
<div id="plain" class="view">
  <div id="plainPicture" class="picture">A line of words that runs on past the edge of its view</div>
</div>
<script>
  const pan = () => {};
  document.getElementById('wheeled').addEventListener('wheel', pan, { passive: false });
  document.getElementById('draggedPicture').addEventListener('pointerdown', pan);
  window.addEventListener('pointermove', pan);
  document.getElementById('clicked').addEventListener('click', pan);
  document.addEventListener('touchstart', pan);
  document.documentElement.addEventListener('pointerdown', pan);
  document.body.addEventListener('wheel', pan);
  document.body.addEventListener('mousedown', pan);
  window.addEventListener('wheel', pan);
</script>
</body></html>)html";

TEST(KeyListenersBrowser, ViewsThePagePansByWheelOrPressAreMarkedAndNotCut) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "no browser behind the test wrapper";
  quorbelui::testing::LivePage page;
  SemanticNode tree = capturedWithListeners(page, "/views.html", kViewsPage);
  EXPECT_EQ(markedWith(tree, "web.handlesPan"), (std::set<std::string>{"wheeled", "draggedPicture"}))
      << "the document's, the root's, the body's and the window's listeners mark no element";
  EXPECT_EQ(reportedBy(WebClippingRule(), tree), (std::set<std::string>{"clickedPicture", "plainPicture"}))
      << "a view that takes only clicks, or nothing, cuts its line";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
