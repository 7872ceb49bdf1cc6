#include "workbench/core/acceptance/dom_tree_probe.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_tree.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/acceptance/acceptance_page_scripts.hpp"
#include "workbench/gtk/acceptance/view_carrier.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using foundation::JsonTree;

constexpr const char* kProbePage = R"(<!doctype html><html><head><meta charset="utf-8"><style>
body { margin: 0; font: 16px monospace; }
#wrap { width: 120px; }
</style></head><body>
<div id="blank">   <!-- a note --> </div>
<div id="tab" role="tab" aria-label="Tab label">T</div>
<ul id="list"><li id="row">One</li></ul>
<section id="section">S</section>
<input id="field" value="x"><input id="off" disabled><button id="aria" aria-disabled="true">B</button>
<div id="faded" style="opacity:0"><span id="inner">I</span></div>
<div id="art" style="pointer-events:none">A</div>
<div id="wrap"><span id="wrapped">aaaa bbbb cccc dddd</span></div>
<script>window.marker = 1;</script>
</body></html>)";

// The first node of the tree, depth first, whose "id" is `id`.
const JsonTree* nodeWithId(const JsonTree& node, std::string_view id) {
  if (node.find("id")->string() == id) return &node;
  for (const JsonTree& child : node.find("children")->array())
    if (const JsonTree* found = nodeWithId(child, id)) return found;
  return nullptr;
}

double attribute(const JsonTree& node, std::string_view key) {
  const JsonTree* value = node.find("attributes")->find(key);
  return value != nullptr && value->isNumber() ? value->number() : -1;
}

bool flag(const JsonTree& node, std::string_view key) {
  const JsonTree* value = node.find("attributes")->find(key);
  return value != nullptr && value->isBool() && value->boolean();
}

class DomTreeProbeGui : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui_test::startGtk());
    host_ = gui_test::openHost(std::make_shared<WorkbenchStore>(folder_ / "state.json"),
                               gui_test::pageBundleOptions(folder_.path(), kProbePage));
    view_ = host_->view;
    carrier_ = std::make_unique<ViewCarrier>(view_->widget());
  }

  std::string value(const std::string& script) { return gui_test::pageValue(*view_, script); }
  // The probe's tree; none (with the page's error in `error`) when it threw.
  std::optional<JsonTree> probe(std::string* error = nullptr) {
    PageEvaluation outcome = gui_test::evaluateNow(*view_, std::string(domTreeProbeScript()));
    if (!outcome.succeeded()) {
      if (error) *error = *outcome.exception;
      return std::nullopt;
    }
    return JsonTree::parse(JsonTree::parse("[" + *outcome.value.json + "]").array().at(0).string());
  }

  quorbelui::testing::TemporaryFolder folder_{"dom-tree-probe"};
  std::optional<WorkbenchHost> host_;
  std::shared_ptr<WebKitPageView> view_;
  std::unique_ptr<ViewCarrier> carrier_;
};

TEST_F(DomTreeProbeGui, DescribesRolesVisibilityInteractionAndFragments) {
  std::optional<JsonTree> tree = probe();
  ASSERT_TRUE(tree);
  const JsonTree& root = *tree;
  EXPECT_EQ(root.find("attributes")->find("web.observer")->string(), "WKWebView DOM");
  EXPECT_EQ(root.find("attributes")->find("web.tag")->string(), "body");
  EXPECT_EQ(*root.find("frame"), JsonTree::parse(R"({"x":0,"y":0,"width":800,"height":600})"));
  EXPECT_EQ(attribute(root, "web.documentViewportWidth"), 800);
  EXPECT_EQ(attribute(root, "web.documentBoundsHeight"), 600);
  for (const JsonTree& child : root.find("children")->array())
    EXPECT_NE(child.find("attributes")->find("web.tag")->string(), "script");

  struct Role {
    const char* id;
    const char* role;
  };
  for (const Role& r : {Role{"tab", "tab"}, Role{"list", "list"}, Role{"row", "listRow"}, Role{"section", "container"},
                        Role{"field", "textField"}, Role{"aria", "button"}}) {
    SCOPED_TRACE(r.id);
    const JsonTree* node = nodeWithId(root, r.id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->find("role")->string(), r.role);
  }
  EXPECT_EQ(nodeWithId(root, "tab")->find("text")->string(), "Tab label");
  EXPECT_TRUE(nodeWithId(root, "blank")->find("children")->array().empty());
  EXPECT_TRUE(nodeWithId(root, "section")->find("text")->isNull());

  const JsonTree& field = *nodeWithId(root, "field");
  EXPECT_TRUE(field.find("children")->array().empty());
  EXPECT_TRUE(flag(field, "web.isClickable"));
  EXPECT_TRUE(flag(field, "web.isFocusable"));
  EXPECT_TRUE(flag(field, "web.enabled"));
  EXPECT_FALSE(flag(*nodeWithId(root, "off"), "web.enabled"));
  EXPECT_FALSE(flag(*nodeWithId(root, "aria"), "web.enabled"));

  EXPECT_FALSE(nodeWithId(root, "faded")->find("isVisible")->boolean());
  EXPECT_FALSE(nodeWithId(root, "inner")->find("isVisible")->boolean());
  EXPECT_TRUE(nodeWithId(root, "tab")->find("isVisible")->boolean());
  EXPECT_TRUE(flag(*nodeWithId(root, "art"), "web.interactionMeasured"));
  EXPECT_FALSE(flag(*nodeWithId(root, "tab"), "web.interactionMeasured"));

  const JsonTree& wrapped = *nodeWithId(root, "wrapped");
  EXPECT_TRUE(flag(wrapped, "web.inlineCandidate"));
  EXPECT_EQ(attribute(wrapped, "web.inlineFragmentCount"), 2);
  EXPECT_GT(attribute(wrapped, "web.inlineFragment1Y"), attribute(wrapped, "web.inlineFragment0Y"));
  const JsonTree& text = wrapped.find("children")->array().at(0);
  EXPECT_EQ(text.find("role")->string(), "text");
  EXPECT_EQ(text.find("attributes")->find("web.tag")->string(), "#text");
  EXPECT_EQ(attribute(text, "web.textFragmentCount"), 2);
  EXPECT_GE(attribute(text, "web.textFragment1Height"), 1);
}

TEST_F(DomTreeProbeGui, BudgetsAndTransformedScrollersThrow) {
  std::string error;
  // The body and 9,999 children: exactly 10,000 nodes entered.
  value("document.body.replaceChildren(...Array.from({length: 9999}, () => document.createElement('i'))); 0");
  EXPECT_TRUE(probe(&error)) << error;
  value("document.body.append(document.createElement('i')); 0");
  EXPECT_FALSE(probe(&error));
  EXPECT_NE(error.find("DOM budget exceeded"), std::string::npos) << error;

  // The body at depth 1 and 99 nested elements below it reach depth 100; one more is too deep.
  value("document.body.replaceChildren(); let e = document.body;"
        "for (let i = 0; i < 99; i++) e = e.appendChild(document.createElement('i')); window.deepest = e; 0");
  EXPECT_TRUE(probe(&error)) << error;
  value("window.deepest.append(document.createElement('i')); 0");
  EXPECT_FALSE(probe(&error));
  EXPECT_NE(error.find("DOM budget exceeded"), std::string::npos) << error;

  value(R"(document.body.innerHTML = '<div id="s" style="overflow:auto;width:100px;height:50px;'
           + 'transform:scale(2);transform-origin:0 0"><div style="height:200px"></div></div>'; 0)");
  std::optional<JsonTree> scaled = probe(&error);
  ASSERT_TRUE(scaled) << error;
  const JsonTree& scroller = *nodeWithId(*scaled, "s");
  EXPECT_EQ(attribute(scroller, "web.scrollViewportWidth"), 2 * std::stod(value("s.clientWidth")));
  EXPECT_EQ(attribute(scroller, "web.scrollBoundsHeight"), 400);

  value("s.style.transform = 'rotate(10deg)'; 0");
  EXPECT_FALSE(probe(&error));
  EXPECT_NE(error.find("Transformed scroll geometry unavailable"), std::string::npos) << error;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
