#include "web/snapshot/transformed_quads.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

const Rect kViewport{0, 0, 800, 600};

// A browser stand-in for the quads step: each element's quad and facing, and the elements it refuses.
class QuadBrowser : public WebInlineGeometry::CommandSender {
 public:
  std::map<std::int64_t, CDPValue::Array> quads;
  std::map<std::int64_t, CDPValue::Array> facings;
  std::set<std::int64_t> refused;
  std::vector<std::string> methods;

  CDPValue::Object send(const std::string& method, CDPValue::Object params, std::chrono::nanoseconds,
                        std::stop_token) override {
    methods.push_back(method);
    if (method == "Page.createIsolatedWorld") return {{"executionContextId", CDPValue(3)}};
    if (method == "Runtime.releaseObjectGroup") return {};
    if (method == "DOM.resolveNode")
      return {{"object", CDPValue::Object{{"objectId", std::to_string(id(params, "backendNodeId"))}}}};
    if (method == "DOM.getContentQuads") {
      std::int64_t element = id(params, "backendNodeId");
      if (refused.count(element)) throw WebBrowserError::cdpError(-32000, "Could not compute content quads.");
      CDPValue::Array answer;
      answer.emplace_back(quads.at(element));  // one quad, not the quad's numbers as the list
      return {{"quads", std::move(answer)}};
    }
    CDPValue::Array rows;
    for (const CDPValue& argument : *params.at("arguments").get<CDPValue::Array>())
      rows.push_back(facings.at(std::stoll(*argument.member("objectId")->get<std::string>())));
    return {{"result", CDPValue::Object{{"value", rows}}}};
  }

 private:
  static std::int64_t id(const CDPValue::Object& params, const std::string& name) {
    return *params.at(name).get<std::int64_t>();
  }
};

CDPValue::Array numbers(std::initializer_list<double> values) {
  CDPValue::Array out;
  for (double value : values) out.emplace_back(value);
  return out;
}

CDPValue::Array facing(bool backfaceHidden, bool inScene) { return {CDPValue(backfaceHidden), CDPValue(inScene)}; }

const std::string kTurned = "matrix(0.707107, 0.707107, -0.707107, 0.707107, 0, 0)";
const std::string kEdgeOn = "matrix3d(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1)";

// A page whose body holds a plain box, a card turned 45 degrees, a face turned away, a box turned edge-on and a
// zero-size pivot; their backend ids.
struct TurnedPage {
  FixtureSnapshot snapshot;
  std::int64_t plain = 0, turned = 0, away = 0, edgeOn = 0, pivot = 0;

  TurnedPage() {
    auto& d = snapshot.document();
    d.frameID = "MAIN";
    std::int64_t body = addPage(d);
    plain = d.add(element(body, "DIV", rect(0, 0, 100, 100))) + 1;
    turned = d.add(element(body, "DIV", rect(7.574, 107.574, 84.852, 84.852), styles({{"transform", kTurned}}))) + 1;
    away = d.add(element(body, "DIV", rect(20, 220, 60, 60),
                         styles({{"transform", "matrix3d(-1,0,0,0,0,1,0,0,0,0,-1,0,0,0,0,1)"}}))) +
           1;
    FixtureNode edge = element(body, "DIV", rect(50, 300, 0, 60), styles({{"transform", kEdgeOn}}));
    edge.offsetRect = rect(0, 0, 60, 60);
    edgeOn = d.add(std::move(edge)) + 1;
    FixtureNode point = element(body, "DIV", rect(50, 400, 0, 0), styles({{"transform", kTurned}}));
    point.offsetRect = rect(0, 0, 0, 0);
    pivot = d.add(std::move(point)) + 1;
  }

  void prime(QuadBrowser& browser, bool backfaceHidden) const {
    browser.quads[turned] = numbers({50, 107.574, 92.426, 150, 50, 192.426, 7.574, 150});
    browser.quads[away] = numbers({80, 220, 20, 220, 20, 280, 80, 280});
    browser.facings[turned] = facing(false, false);
    browser.facings[away] = facing(backfaceHidden, false);
    browser.quads[edgeOn] = numbers({50, 300, 50, 300, 50, 360, 50, 360});
    browser.quads[pivot] = numbers({50, 400, 50, 400, 50, 400, 50, 400});
    browser.facings[edgeOn] = browser.facings[pivot] = facing(false, false);
  }
};

WebInlineGeometry::Budget freshBudget() {
  return WebInlineGeometry::Budget{4096, 100000, std::chrono::steady_clock::now() + std::chrono::minutes(1)};
}

// The node's "web.quad" numbers and whether it is turned away, as one line.
std::string shapeOf(const SemanticNode& tree, std::int64_t backendID) {
  const SemanticNode* node = nodeOf(tree, backendID);
  if (!node) return "missing";
  std::string line;
  for (int k = 0; k < 8; ++k)
    if (const AttributeValue* value = node->attribute("web.quad" + std::to_string(k)))
      line += value->description() + " ";
  if (const AttributeValue* away = node->attribute("web.turnedAway")) line += "away=" + away->description();
  if (const AttributeValue* scene = node->attribute("web.inScene")) line += " scene=" + scene->description();
  return line.empty() ? "box" : line;
}

TEST(TransformedQuads, OnlyTransformedElementsGetTheirQuadAndAFaceThatShowsNoneTurnsAway) {
  for (bool backfaceHidden : {true, false}) {
    SCOPED_TRACE(backfaceHidden);
    TurnedPage page;
    QuadBrowser browser;
    page.prime(browser, backfaceHidden);
    SemanticNode tree = DOMSnapshotAssembly::assemble(
        TransformedQuads::measure(page.snapshot.build(), freshBudget(), browser), kViewport, {});
    EXPECT_EQ(shapeOf(tree, page.plain), "box");
    EXPECT_EQ(shapeOf(tree, page.turned), "50 107.574 92.426 150 50 192.426 7.574 150 ");
    EXPECT_EQ(shapeOf(tree, page.away),
              backfaceHidden ? "80 220 20 220 20 280 80 280 away=true" : "80 220 20 220 20 280 80 280 ");
    // A box turned edge-on shows no face; a zero-size pivot has no face to turn.
    EXPECT_EQ(shapeOf(tree, page.edgeOn), "50 300 50 300 50 360 50 360 away=true");
    EXPECT_EQ(shapeOf(tree, page.pivot), "50 400 50 400 50 400 50 400 ");
  }
}

SemanticNode measuredTree(const TurnedPage& page, QuadBrowser& browser) {
  FixtureSnapshot snapshot = page.snapshot;
  return DOMSnapshotAssembly::assemble(TransformedQuads::measure(snapshot.build(), freshBudget(), browser), kViewport,
                                       {});
}

TEST(TransformedQuads, WhatTheBrowserRefusesOrWhatMovedKeepsItsBox) {
  TurnedPage page;
  QuadBrowser refusing;
  page.prime(refusing, true);
  refusing.refused.insert(page.away);
  SemanticNode tree = measuredTree(page, refusing);
  EXPECT_EQ(shapeOf(tree, page.turned), "50 107.574 92.426 150 50 192.426 7.574 150 ");
  EXPECT_EQ(shapeOf(tree, page.away), "box") << "the element the browser has no quad for keeps its box";
  EXPECT_EQ(refusing.methods.back(), "Runtime.releaseObjectGroup");

  // The turned card's quad no longer fits its box: the page moved between the snapshot and the measurement.
  QuadBrowser moving;
  page.prime(moving, true);
  moving.quads[page.turned] = numbers({60, 107.574, 102.426, 150, 60, 192.426, 17.574, 150});
  // Seen from behind as a face of a 3D scene, its back face showing: a cube's far side.
  moving.facings[page.away] = facing(false, true);
  tree = measuredTree(page, moving);
  EXPECT_EQ(shapeOf(tree, page.turned), "box");
  EXPECT_EQ(shapeOf(tree, page.away), "80 220 20 220 20 280 80 280 away=true scene=true");
}

TEST(TransformedQuads, AskOnlyForTransformedElementsAndAtMostTheCap) {
  QuadBrowser idle;
  FixtureSnapshot plain;
  std::int64_t body = addPage(plain.document());
  plain.document().add(element(body, "DIV", rect(0, 0, 10, 10), styles({{"transform", "matrix(1, 0, 0, 1, 0, 0)"}})));
  plain.document().add(element(body, "DIV", rect(0, 0, 10, 10), styles({{"filter", "blur(2px)"}})));
  TransformedQuads::measure(plain.build(), freshBudget(), idle);
  EXPECT_TRUE(idle.methods.empty()) << "neither an identity transform nor a filter changes a box's shape";

  QuadBrowser busy;
  FixtureSnapshot crowded;
  body = addPage(crowded.document());
  const std::size_t count = TransformedQuads::maxElements + 1;
  for (std::size_t k = 0; k < count; ++k) {
    std::int64_t id =
        crowded.document().add(element(body, "DIV", rect(0, 0, 10, 10), styles({{"rotate", "45deg"}}))) + 1;
    busy.quads[id] = numbers({5, -2, 12, 5, 5, 12, -2, 5});
    busy.facings[id] = facing(false, false);
  }
  TransformedQuads::measure(crowded.build(), freshBudget(), busy);
  EXPECT_EQ(static_cast<std::size_t>(std::count(busy.methods.begin(), busy.methods.end(), "DOM.getContentQuads")),
            TransformedQuads::maxElements);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
