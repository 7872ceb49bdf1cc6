#include "web/snapshot/key_listeners.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

CDPValue::Object listener(std::string type, std::optional<std::int64_t> node) {
  CDPValue::Object entry{{"type", std::move(type)}, {"useCapture", false}, {"scriptId", "3"}};
  if (node) entry.insert_or_assign("backendNodeId", *node);
  return entry;
}

// A browser stand-in for the listener step: the document resolves to one object whose subtree lists the given
// listeners; a refusal or a closed connection when asked.
class ListenerBrowser : public WebInlineGeometry::CommandSender {
 public:
  std::vector<CDPValue::Object> listeners;
  std::optional<WebBrowserError> failure;
  std::vector<std::string> methods;

  CDPValue::Object send(const std::string& method, CDPValue::Object params, std::chrono::nanoseconds,
                        std::stop_token) override {
    methods.push_back(method);
    if (failure) throw *failure;
    if (method == "DOM.resolveNode") {
      EXPECT_EQ(*params.at("backendNodeId").get<std::int64_t>(), 1) << "the document node";
      return {{"object", CDPValue::Object{{"type", "object"}, {"objectId", "document-object"}}}};
    }
    EXPECT_EQ(*params.at("objectId").get<std::string>(), "document-object");
    if (method == "DOMDebugger.getEventListeners")
      return {{"listeners", CDPValue::Array(listeners.begin(), listeners.end())}};
    return {};
  }
};

bool handlesKeys(const SemanticNode& tree, std::int64_t backendID) {
  const SemanticNode* node = nodeOf(tree, backendID);
  const AttributeValue* value = node ? node->attribute("web.handlesKeys") : nullptr;
  return value && value->boolValue() == true;
}

TEST(KeyListeners, OnlyAnElementsOwnKeyListenersMarkIt) {
  EXPECT_EQ(KeyListeners::keyListenerNodes(
                {{"listeners", CDPValue::Array{listener("keydown", 7), listener("click", 8), listener("keyup", 9),
                                               listener("keypress", 4), listener("keydown", 7),
                                               listener("keydown", std::nullopt), listener("input", 5)}}}),
            (std::vector<std::int64_t>{4, 7, 9}));

  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t carousel = d.add(element(body, "DIV", rect(10, 10, 300, 100), styles(), {{"tabindex", "0"}})) + 1;
  std::int64_t slide = d.add(element(carousel - 1, "DIV", rect(10, 10, 100, 100), styles())) + 1;
  std::int64_t field = d.add(element(body, "INPUT", rect(10, 200, 120, 20), styles())) + 1;
  ListenerBrowser browser;
  // The document's (1) and the body's (3) listeners are page-wide; the slide only takes clicks.
  browser.listeners = {listener("keydown", 1), listener("keyup", 3), listener("keydown", carousel),
                       listener("click", slide), listener("keypress", field)};
  WebInlineGeometry::Budget budget{4096, 100000, std::chrono::steady_clock::now() + std::chrono::minutes(1)};
  SemanticNode tree =
      DOMSnapshotAssembly::assemble(KeyListeners::measure(snapshot.build(), budget, browser), Rect{0, 0, 800, 600}, {});
  EXPECT_TRUE(handlesKeys(tree, carousel));
  EXPECT_TRUE(handlesKeys(tree, field));
  EXPECT_FALSE(handlesKeys(tree, slide));
  for (const SemanticNode* node : tree.flattened())
    EXPECT_EQ(node->attribute("web.handlesKeys") != nullptr, node == nodeOf(tree, carousel) || node == nodeOf(tree, field))
        << node->id;
  EXPECT_EQ(browser.methods,
            (std::vector<std::string>{"DOM.resolveNode", "DOMDebugger.getEventListeners", "Runtime.releaseObject"}));
}

TEST(KeyListeners, AnElementsOwnWheelAndPressListenersMarkItAsPanning) {
  EXPECT_EQ(KeyListeners::panListenerNodes(
                {{"listeners", CDPValue::Array{listener("wheel", 7), listener("click", 8), listener("mousedown", 9),
                                               listener("pointerdown", 4), listener("touchstart", 6),
                                               listener("mousewheel", 7), listener("mousemove", 5),
                                               listener("pointerup", 5), listener("wheel", std::nullopt)}}}),
            (std::vector<std::int64_t>{4, 6, 7, 9}));

  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t view = d.add(element(body, "DIV", rect(10, 10, 300, 100), styles())) + 1;
  std::int64_t picture = d.add(element(view - 1, "DIV", rect(10, 10, 900, 300), styles())) + 1;
  std::int64_t card = d.add(element(body, "DIV", rect(10, 200, 120, 20), styles())) + 1;
  ListenerBrowser browser;
  // The document's (1) and the body's (3) listeners are page-wide; the card takes clicks, the picture only keys.
  browser.listeners = {listener("wheel", 1), listener("mousedown", 3), listener("touchstart", view),
                       listener("keydown", picture), listener("click", card)};
  WebInlineGeometry::Budget budget{4096, 100000, std::chrono::steady_clock::now() + std::chrono::minutes(1)};
  SemanticNode tree =
      DOMSnapshotAssembly::assemble(KeyListeners::measure(snapshot.build(), budget, browser), Rect{0, 0, 800, 600}, {});
  for (const SemanticNode* node : tree.flattened())
    EXPECT_EQ(node->attribute("web.handlesPan") != nullptr, node == nodeOf(tree, view)) << node->id;
  EXPECT_TRUE(handlesKeys(tree, picture));
  EXPECT_FALSE(handlesKeys(tree, view));
}

TEST(KeyListeners, APartOfADrawingThatListensForFocusTakesIt) {
  EXPECT_EQ(KeyListeners::focusListenerNodes(
                {{"listeners", CDPValue::Array{listener("focus", 7), listener("click", 8), listener("blur", 9),
                                               listener("focusin", 4), listener("focusout", 6),
                                               listener("focus", std::nullopt)}}}),
            (std::vector<std::int64_t>{4, 6, 7, 9}));

  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t svg = d.add(element(body, "svg", rect(10, 10, 600, 300), styles()));
  std::int64_t bar = d.add(element(svg, "g", rect(20, 20, 100, 20), styles())) + 1;
  std::int64_t quiet = d.add(element(svg, "g", rect(20, 60, 100, 20), styles())) + 1;
  std::int64_t foreign = d.add(element(svg, "foreignObject", rect(20, 100, 100, 40), styles()));
  std::int64_t inPage = d.add(element(foreign, "text", rect(20, 100, 100, 20), styles())) + 1;
  std::int64_t box = d.add(element(body, "DIV", rect(10, 400, 120, 20), styles())) + 1;
  ListenerBrowser browser;
  // A group of the drawing listens for focus; so do an element named like a shape inside a page the drawing holds,
  // and a box of the page, which focus listeners leave out of the tab order.
  browser.listeners = {listener("focus", bar), listener("click", quiet), listener("focus", inPage),
                       listener("focusin", box)};
  WebInlineGeometry::Budget budget{4096, 100000, std::chrono::steady_clock::now() + std::chrono::minutes(1)};
  SemanticNode tree =
      DOMSnapshotAssembly::assemble(KeyListeners::measure(snapshot.build(), budget, browser), Rect{0, 0, 800, 600}, {});
  for (const SemanticNode* node : tree.flattened()) {
    const AttributeValue* focusable = node->attribute("web.isFocusable");
    EXPECT_EQ(focusable && focusable->boolValue() == true, node == nodeOf(tree, bar)) << node->id;
  }
}

TEST(KeyListeners, ARefusalLeavesTheSnapshotAsItWasAndALostConnectionFails) {
  FixtureSnapshot snapshot;
  std::int64_t body = addPage(snapshot.document());
  snapshot.document().add(element(body, "DIV", rect(10, 10, 300, 100), styles(), {{"tabindex", "0"}}));
  const CDPValue::Object captured = snapshot.build();
  WebInlineGeometry::Budget budget{4096, 100000, std::chrono::steady_clock::now() + std::chrono::minutes(1)};
  ListenerBrowser browser;
  browser.failure = WebBrowserError::cdpError(-32000, "No node with given id found");
  EXPECT_EQ(KeyListeners::measure(captured, budget, browser), captured);
  browser.failure = WebBrowserError::cdpConnectionClosed("gone");
  EXPECT_THROW(KeyListeners::measure(captured, budget, browser), WebBrowserError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
