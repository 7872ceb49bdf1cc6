#include "web/rules/web_tree_judge.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/json_error.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebTreeJudge {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::hidden;
using testing::element;
using testing::page;
using testing::withAttributes;
using testing::withRect;

constexpr std::string_view kPrefix = "web operation unavailable: invalid observed DOM tree: ";

SemanticNode validTree() {
  SemanticNode save = element("web/7", Role::Kind::button, {20, 20, 120, 32}, 2, "button");
  SemanticNode body = element("", Role::Kind::container, {0, 0, 390, 844}, 1, "body", {save});
  return page({element("", Role::Kind::container, {0, 0, 390, 844}, 0, "html", {body})});
}

// The node below the page root at the given child indices.
SemanticNode& at(SemanticNode& tree, std::vector<std::size_t> indices) {
  SemanticNode* node = &tree;
  for (std::size_t index : indices) node = &node->children[index];
  return *node;
}

std::string refusal(const std::function<Quorbel()>& judge) {
  try {
    judge();
  } catch (const WebBrowserError& error) {
    return error.what();
  }
  return "(judged)";
}

std::string refusalOf(SemanticNode tree, const std::string& scenario = "web/test") {
  return refusal([&] { return judge(std::move(tree), scenario); });
}

struct Fault {
  const char* title;
  std::function<void(SemanticNode&)> change;
  std::string text;  // after the common prefix; empty when the tree is judged
};

TEST(WebTreeJudgeTest, RefusesTreesWithoutTheMeasuredMetadataOfALiveCapture) {
  const Fault faults[] = {
      {"an untouched capture", [](SemanticNode&) {}, ""},
      {"a third attribute makes the root an element",
       [](SemanticNode& t) { t.attributes.insert_or_assign("extra", true); },
       "missing measured DOM metadata or depth budget"},
      {"the motion flags of a settled capture keep the root synthetic",
       [](SemanticNode& t) {
         t.attributes.insert_or_assign("motion.reducedMotionRequested", false);
         t.attributes.insert_or_assign("motion.prefersReducedMotionMatch", true);
         t.attributes.insert_or_assign("motion.hasActiveAnimation", false);
       },
       ""},
      {"a motion flag that is not a boolean makes the root an element",
       [](SemanticNode& t) {
         t.attributes.insert_or_assign("motion.reducedMotionRequested", false);
         t.attributes.insert_or_assign("motion.prefersReducedMotionMatch", "no");
         t.attributes.insert_or_assign("motion.hasActiveAnimation", false);
       },
       "missing measured DOM metadata or depth budget"},
      {"two motion flags and another attribute make the root an element",
       [](SemanticNode& t) {
         t.attributes.insert_or_assign("motion.reducedMotionRequested", false);
         t.attributes.insert_or_assign("motion.hasActiveAnimation", false);
         t.attributes.insert_or_assign("extra", true);
       },
       "missing measured DOM metadata or depth budget"},
      {"a fractional DOM depth",
       [](SemanticNode& t) {
         at(t, {0, 0}).attributes.insert_or_assign("web.domDepth", 3.5);
       },
       "missing measured DOM metadata or depth budget"},
      {"a DOM depth of 257",
       [](SemanticNode& t) {
         at(t, {0, 0, 0}).attributes.insert_or_assign("web.domDepth", 257.0);
       },
       "missing measured DOM metadata or depth budget"},
      {"a tag of 101 bytes",
       [](SemanticNode& t) { at(t, {0}).attributes.insert_or_assign("web.tag", std::string(101, 'x')); },
       "missing measured DOM metadata or depth budget"},
      {"a child no deeper than its parent",
       [](SemanticNode& t) {
         at(t, {0, 0}).attributes.insert_or_assign("web.domDepth", 0.0);
       },
       "reversed DOM ancestry"},
      {"another frame under a div",
       [](SemanticNode& t) {
         SemanticNode& button = at(t, {0, 0, 0});
         button.attributes.insert_or_assign("web.frame", "F2");
         button = withRect(withRect(button, "web.documentBounds", {0, 0, 100, 100}), "web.documentViewport",
                           {0, 0, 100, 100});
       },
       "unmeasured document boundary"},
      {"an interaction observation missing",
       [](SemanticNode& t) {
         at(t, {0, 0, 0}).attributes.erase("web.hasInteractiveAncestor");
       },
       "interaction observation absent"},
      {"an unknown position",
       [](SemanticNode& t) {
         at(t, {0, 0}).attributes.insert_or_assign("web.position", "float");
       },
       "missing measured CSS metadata"},
      {"a number that is not finite",
       [](SemanticNode& t) {
         at(t, {0, 0}).attributes.insert_or_assign("web.scrollTop", NAN);
       },
       "nonfinite attribute"},
      {"an infinite z-index",
       [](SemanticNode& t) {
         at(t, {0, 0, 0}).zIndex = INFINITY;
       },
       "text or layer budget"},
      {"a repeated id",
       [](SemanticNode& t) {
         at(t, {0, 0}).id = "web/7";
       },
       "duplicate identity"},
      {"a containing block without positioning root",
       [](SemanticNode& t) {
         at(t, {0, 0, 0}).attributes.insert_or_assign("web.containingBlockDepth", -1.0);
       },
       "positioning interval"},
      {"a fragment count above 10,000",
       [](SemanticNode& t) {
         at(t, {0, 0, 0}).attributes.insert_or_assign("web.textFragmentCount", 10001.0);
       },
       "fragment count"},
      {"a counted fragment missing",
       [](SemanticNode& t) {
         SemanticNode& button = at(t, {0, 0, 0});
         button.attributes.insert_or_assign("web.textFragmentCount", 2.0);
         button = withRect(button, "web.textFragment0", {20, 20, 10, 10});
       },
       "missing measured fragment"},
      {"part of a rectangle",
       [](SemanticNode& t) {
         at(t, {0, 0}).attributes.insert_or_assign("web.scrollBoundsX", 0.0);
       },
       "partial rectangle"},
      {"a visible node inside a hidden frame",
       [](SemanticNode& t) {
         SemanticNode placeholder = element("", Role::Kind::container, {0, 0, 0, 0}, 2, "iframe");
         placeholder.isVisible = false;
         placeholder.attributes = {{"web.domDepth", 2.0},
                                   {"web.tag", "iframe"},
                                   {"web.frame", "main"},
                                   {"web.backendID", 41.0},
                                   {"web.interactionMeasured", true},
                                   {"web.isClickable", false},
                                   {"web.isFocusable", false},
                                   {"web.hasInteractiveAncestor", false}};
         SemanticNode inner = element("", Role::Kind::container, {0, 0, 0, 0}, 0, "html");
         inner.attributes.insert_or_assign("web.frame", "F9");
         inner = withRect(withRect(hidden(inner), "web.documentBounds", {0, 0, 0, 0}), "web.documentViewport",
                          {0, 0, 0, 0});
         inner.children = {element("", Role::Kind::container, {0, 0, 10, 10}, 1, "body")};
         inner.children[0].attributes.insert_or_assign("web.frame", "F9");
         placeholder.children = {inner};
         at(t, {0, 0}).children.push_back(placeholder);
       },
       "node budget or hidden frame descendants"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.title);
    SemanticNode tree = validTree();
    fault.change(tree);
    std::string expected = fault.text.empty() ? "(judged)" : std::string(kPrefix) + fault.text;
    EXPECT_EQ(refusalOf(std::move(tree)), expected);
  }
}

TEST(WebTreeJudgeTest, EmbeddedDocumentsNeedAFrameHostAndAMeasuredViewport) {
  SemanticNode tree = validTree();
  SemanticNode frameHost = element("", Role::Kind::container, {0, 100, 300, 150}, 2, "iframe");
  SemanticNode inner = element("", Role::Kind::container, {0, 100, 300, 150}, 0, "html");
  inner.attributes.insert_or_assign("web.frame", "F2");
  inner = withRect(withRect(inner, "web.documentBounds", {0, 100, 300, 150}), "web.documentViewport", {0, 0, 0, 0});
  frameHost.children = {inner};
  at(tree, {0, 0}).children.push_back(frameHost);
  EXPECT_EQ(refusalOf(tree), std::string(kPrefix) + "unmeasured document boundary") << "a visible zero viewport";
  at(tree, {0, 0, 1, 0}).isVisible = false;
  EXPECT_EQ(refusalOf(tree), "(judged)") << "an invisible document may have a zero viewport";
}

TEST(WebTreeJudgeTest, ChecksTheScenarioTheViewportAndTheGeometry) {
  EXPECT_EQ(refusalOf(validTree(), "   "), std::string(kPrefix) + "scenario or viewport");
  EXPECT_EQ(refusalOf(validTree(), std::string(4097, 'x')), std::string(kPrefix) + "scenario or viewport");
  SemanticNode shifted = validTree();
  shifted.frame.x = 1;
  EXPECT_EQ(refusalOf(shifted), std::string(kPrefix) + "scenario or viewport");
  SemanticNode negative = validTree();
  at(negative, {0, 0, 0}).frame.width = -1;
  EXPECT_EQ(refusalOf(negative), "invalid CDP response: invalid web scroll geometry");
}

// A synthetic root over `chains` chains of `length` nested elements, each ending in a small leaf of its own.
SemanticNode chains(std::size_t chains, std::size_t length) {
  SemanticNode root = page({});
  for (std::size_t c = 0; c < chains; ++c) {
    Rect leaf{10.0 * static_cast<double>(c % 30), 20.0 * static_cast<double>(c / 30), 5, 5};
    SemanticNode chain = element("", Role::Kind::container, leaf, static_cast<double>(length - 1), "span");
    for (std::size_t d = length - 1; d-- > 0;) {
      SemanticNode parent = element("", Role::Kind::container, {0, 0, 390, 844}, static_cast<double>(d), "div");
      parent.children.push_back(std::move(chain));
      chain = std::move(parent);
    }
    root.children.push_back(std::move(chain));
  }
  return root;
}

TEST(WebTreeJudgeTest, BoundsTheNumberAndDepthOfNodes) {
  EXPECT_EQ(refusalOf(chains(100, 99) /* 9,901 nodes */), "(judged)");
  SemanticNode full = chains(100, 99);
  for (int i = 0; i < 99; ++i) at(full, {0}).children.push_back(element("", Role::Kind::spacer, {}, 1, "i"));
  EXPECT_EQ(refusalOf(full), "(judged)") << "10,000 nodes";
  at(full, {0}).children.push_back(element("", Role::Kind::spacer, {}, 1, "i"));
  EXPECT_EQ(refusalOf(std::move(full)), std::string(kPrefix) + "node budget or hidden frame descendants");
  EXPECT_EQ(refusalOf(chains(1, 100)), "(judged)") << "the deepest node at depth 100";
  EXPECT_EQ(refusalOf(chains(1, 101)), std::string(kPrefix) + "node budget or hidden frame descendants");
}

TEST(WebTreeJudgeTest, BoundsTheBytesAndShapeOfTheJSONBeforeDecodingIt) {
  std::string json = writeSemanticNode(chains(1, 100));
  EXPECT_EQ(refusal([&] { return judge(json, "web/test"); }), "(judged)");
  EXPECT_EQ(refusal([&] { return judge(writeSemanticNode(chains(1, 101)), "web/test"); }),
            std::string(kPrefix) + "topology budget or children");
  EXPECT_EQ(refusal([&] { return judge(json + std::string(maximumBytes - json.size(), ' '), "web/test"); }),
            "(judged)");
  EXPECT_EQ(refusal([&] { return judge(json + std::string(maximumBytes + 1 - json.size(), ' '), "web/test"); }),
            std::string(kPrefix) + "byte budget exceeded");
  EXPECT_EQ(refusal([&] { return judge("[" + json + "]", "web/test"); }),
            std::string(kPrefix) + "topology budget or children");
  EXPECT_EQ(refusal([&] { return judge(R"({"id": "x", "children": {}})", "web/test"); }),
            std::string(kPrefix) + "topology budget or children");
  EXPECT_THROW(judge("{", "web/test"), foundation::JsonError);
  EXPECT_THROW(judge(R"({"id": "x"})", "web/test"), foundation::JsonError);

  Quorbel quorbel = judge(writeSemanticNode(validTree()), "web/test");
  ASSERT_TRUE(quorbel.tree);
  EXPECT_EQ(quorbel.tree->children[0].children[0].structuralPath, "root/container[0]/container[0]");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebTreeJudge
