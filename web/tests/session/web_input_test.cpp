#include "web/session/web_input.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

using testing::FakeSessionRig;
using testing::makeFakeSession;
using testing::SentCommand;

SemanticNode element(double backendID, std::string frame, Rect box, std::vector<SemanticNode> children = {}) {
  SemanticNode n;
  n.id = frame == "main" ? "web/" + std::to_string(static_cast<int>(backendID))
                         : "web/" + frame + "/" + std::to_string(static_cast<int>(backendID));
  n.role = Role::Kind::button;
  n.frame = box;
  n.attributes.insert_or_assign("web.backendID", AttributeValue(backendID));
  n.attributes.insert_or_assign("web.frame", AttributeValue(std::move(frame)));
  n.children = std::move(children);
  return n;
}

// A page with a button (5) holding a label (6), and an iframe owner (7) whose
// grafted document (frame F, 40 px in and 50 px down) holds a link (8).
SemanticNode page() {
  SemanticNode link = element(8, "F", {140, 60, 20, 10});
  link.attributes.insert_or_assign("web.inputX", AttributeValue(100.0));
  link.attributes.insert_or_assign("web.inputY", AttributeValue(10.0));
  link.attributes.insert_or_assign("web.inputWidth", AttributeValue(20.0));
  link.attributes.insert_or_assign("web.inputHeight", AttributeValue(10.0));
  SemanticNode root = element(1, "main", {0, 0, 800, 600},
                              {element(5, "main", {10, 10, 20, 20}, {element(6, "main", {12, 12, 10, 10})}),
                               element(7, "main", {40, 50, 300, 200}, {link})});
  root.id = "web/root";
  return root;
}

// One quad in the list; push_back, since a braced list of one array can
// also read as a copy of that array.
CDPValue::Object quads(CDPValue::Array quad) {
  CDPValue::Array list;
  list.push_back(CDPValue(std::move(quad)));
  return {{"quads", std::move(list)}};
}

struct ClickCase {
  const char* name;
  std::string target;
  CDPValue::Object quads;
  CDPValue::Object documentHit;
  CDPValue::Object pageHit;
  std::string expected;  // "passes" or the failure text
  double x = 0;
  double y = 0;
};

TEST(ClickNode, ProvesThePointWithTwoHitTestsBeforePressing) {
  const CDPValue::Object buttonQuad = quads({10, 10, 30, 10, 30, 30, 10, 30});
  const CDPValue::Object linkQuad = quads({100, 10, 120, 10, 120.5, 20, 100.5, 20});
  const std::string unavailable = "web operation unavailable: ";
  const std::vector<ClickCase> cases = {
      {"button hit on its label",
       "web/5",
       buttonQuad,
       {{"backendNodeId", 6}},
       {{"backendNodeId", 5.0}, {"frameId", "main"}},
       "passes",
       20,
       20},
      {"frame link hit on its owner",
       "web/F/8",
       linkQuad,
       {{"backendNodeId", 8}},
       {{"backendNodeId", 7}, {"frameId", "main"}},
       "passes",
       150.25,
       65},
      {"document hit on the parent",
       "web/6",
       quads({12, 12, 22, 12, 22, 22, 12, 22}),
       {{"backendNodeId", 5}},
       {{"backendNodeId", 6}, {"frameId", "main"}},
       unavailable + "target is covered by another element"},
      {"document hit on nothing", "web/5", buttonQuad, {}, {}, unavailable + "target is covered by another element"},
      {"page hit on a sibling",
       "web/5",
       buttonQuad,
       {{"backendNodeId", 5}},
       {{"backendNodeId", 7}, {"frameId", "main"}},
       unavailable + "target frame is covered by another element"},
      {"page hit without a frame",
       "web/5",
       buttonQuad,
       {{"backendNodeId", 5}},
       {{"backendNodeId", 5}},
       unavailable + "target frame is covered by another element"},
      {"quad of six numbers",
       "web/5",
       {{"quads", CDPValue::Array{CDPValue::Array{1, 2, 3, 4, 5, 6}, CDPValue::Array{10, 10, 30, 10, 30, 30, 10, 30}}}},
       {},
       {},
       unavailable + "target has no clickable geometry"},
      {"infinite quad",
       "web/5",
       quads({10, 10, 30, 10, 30, 30, 10, std::numeric_limits<double>::infinity()}),
       {},
       {},
       unavailable + "target has no clickable geometry"},
      {"centre at the viewport's width",
       "web/5",
       quads({790, 10, 810, 10, 810, 30, 790, 30}),
       {},
       {},
       unavailable + "target is outside the viewport after scrolling"},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSessionRig rig;
    WebSessionHooks hooks;
    int captures = 0;
    hooks.captureTree = [&](WebSession&, std::stop_token) {
      ++captures;
      return page();
    };
    hooks.documentHitTestParameters = [](const SemanticNode& node, double x, double y) {
      return CDPValue::Object{{"x", x}, {"y", y}, {"from", node.id}};
    };
    auto session = makeFakeSession(rig, "t", 1, "http://a.test/", hooks);
    session->setFrameSessions({{"main", "PAGE"}, {"F", "FRAME"}});
    rig.sender->on("DOM.getContentQuads", [&](const SentCommand&, std::stop_token) { return c.quads; });
    rig.sender->on("DOM.getNodeForLocation", [&](const SentCommand& command, std::stop_token) {
      return command.params.at("from") == CDPValue("web/root") ? c.pageHit : c.documentHit;
    });
    const SemanticNode tree = page();
    const SemanticNode* target = nullptr;
    for (const SemanticNode* n : tree.flattened())
      if (n->id == c.target) target = n;
    ASSERT_NE(target, nullptr);

    EXPECT_EQ(failureText([&] { clickNode(*session, *target, {}); }), c.expected);
    EXPECT_EQ(captures, 1);
    const std::vector<SentCommand> sent = rig.sender->sent();
    const std::string frameSession = target->id == "web/F/8" ? "FRAME" : "PAGE";
    EXPECT_EQ(sent[0].method, "DOM.scrollIntoViewIfNeeded");
    EXPECT_EQ(sent[0].sessionID, frameSession);
    if (c.expected != "passes") {
      EXPECT_EQ(rig.sender->count("Input.dispatchMouseEvent"), 0u);
      continue;
    }
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[2].params.at("x"), CDPValue(c.x - (target->id == "web/F/8" ? 40.0 : 0.0)));
    EXPECT_EQ(sent[2].sessionID, frameSession);
    EXPECT_EQ(sent[3].sessionID, "PAGE");
    for (std::size_t i : {4u, 5u}) {
      EXPECT_EQ(sent[i].method, "Input.dispatchMouseEvent");
      EXPECT_EQ(sent[i].params.at("x"), CDPValue(c.x));
      EXPECT_EQ(sent[i].params.at("y"), CDPValue(c.y));
      EXPECT_EQ(sent[i].params.at("clickCount"), CDPValue(1));
      EXPECT_EQ(sent[i].params.at("button"), CDPValue("left"));
    }
    EXPECT_EQ(sent[4].params.at("type"), CDPValue("mousePressed"));
    EXPECT_EQ(sent[5].params.at("type"), CDPValue("mouseReleased"));
  }
}

TEST(FocusNode, NeedsAFrameOfTheLastCapture) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  session->setFrameSessions({{"main", "PAGE"}});
  SemanticNode n = element(5, "gone", {});
  EXPECT_EQ(failureText([&] { focusNode(*session, n, {}); }),
            "web operation unavailable: target frame was detached; render again");
  n.attributes.erase("web.frame");
  EXPECT_EQ(failureText([&] { focusNode(*session, n, {}); }),
            "web operation unavailable: target frame was detached; render again");
  EXPECT_TRUE(rig.sender->sent().empty());
}

TEST(TypeText, RecordsTheSecretThenSelectsDeletesAndInserts) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  session->setFrameSessions({{"main", "PAGE"}, {"F", "FRAME"}});
  SemanticNode field = element(9, "F", {});
  field.role = Role::Kind::textField;
  rig.sender->on("Input.insertText", [&](const SentCommand&, std::stop_token) -> CDPValue::Object {
    EXPECT_EQ(session->secrets(), std::vector<std::string>{"s3cret"});
    throw WebBrowserError::cdpError(-32000, "page said no");
  });
  EXPECT_EQ(failureText([&] { typeText(*session, "s3cret", field, {}); }),
            "CDP error -32000: browser rejected the operation");
  const std::vector<SentCommand> sent = rig.sender->sent();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].method, "DOM.focus");
  EXPECT_EQ(sent[0].sessionID, "FRAME");
  EXPECT_EQ(sent[1].params.at("commands"), CDPValue(CDPValue::Array{"selectAll"}));
  EXPECT_EQ(sent[3].params.at("key"), CDPValue("Backspace"));
  EXPECT_EQ(sent[5].method, "Input.insertText");
  EXPECT_EQ(sent[5].sessionID, "PAGE");

  rig.sender->on("Input.insertText", {});
  typeText(*session, "", field, {});
  EXPECT_EQ(rig.sender->sent().back().params.at("text"), CDPValue(""));
  EXPECT_EQ(session->secrets().size(), 1u);
}

TEST(TypeText, RefusesOtherRolesAndLongTextsBeforeSendingAnything) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  session->setFrameSessions({{"main", "PAGE"}});
  SemanticNode field = element(9, "main", {});
  field.role = Role::Kind::textField;
  const std::string refused = "web operation unavailable: typing requires an editable field and at most 65536 bytes";
  EXPECT_EQ(failureText([&] { typeText(*session, std::string(65537, 'x'), field, {}); }), refused);
  EXPECT_EQ(failureText([&] { typeText(*session, "x", element(9, "main", {}), {}); }), refused);
  EXPECT_TRUE(rig.sender->sent().empty());
  EXPECT_TRUE(session->secrets().empty());
  EXPECT_EQ(failureText([&] { typeText(*session, std::string(65536, 'x'), field, {}); }), "passes");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
