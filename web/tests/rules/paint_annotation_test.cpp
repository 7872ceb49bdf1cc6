#include "web/rules/paint_annotation.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/web_paint_semantics.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebPaintSemantics {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::page;
using testing::withAttributes;

SemanticNode plain(std::string id, std::string tag, std::vector<SemanticNode> children = {}, Rect frame = {}) {
  return element(std::move(id), Role::Kind::container, frame, 1, std::move(tag), std::move(children));
}

Annotated annotated(SemanticNode tree, std::vector<Finding>* findings = nullptr) {
  std::vector<Finding> ignored;
  LintContext context;
  return annotate(std::move(tree), false, context, findings ? *findings : ignored);
}

bool marked(const SemanticNode& node) { return node.attribute("web.presentationOnly") != nullptr; }

TEST(PaintAnnotationTest, MarksUnlabelledNonInteractiveWrappersOutsideControlsAsPresentationOnly) {
  SemanticNode wrapper = plain("d", "div", {plain("s1", "span"), plain("s2", "span")});
  Annotated free = annotated(wrapper);
  EXPECT_TRUE(free.presentationOnly);
  EXPECT_TRUE(isPresentationOnly(free.node));
  EXPECT_TRUE(isPresentationOnly(free.node.children[1]));

  SemanticNode stale = withAttributes(wrapper, {{"web.presentationOnly", true}});
  SemanticNode control = element("b", Role::Kind::button, {}, 1, "button", {stale});
  Annotated inControl = annotated(plain("top", "section", {control}));
  EXPECT_FALSE(marked(inControl.node.children[0].children[0]));

  SemanticNode labelled = withAttributes(wrapper, {{"accessibilityLabel", "Close"}});
  EXPECT_FALSE(annotated(labelled).presentationOnly);
  SemanticNode unmeasured = wrapper;
  unmeasured.attributes.erase("web.interactionMeasured");
  EXPECT_FALSE(annotated(unmeasured).presentationOnly);
  SemanticNode withText = wrapper;
  withText.text = " \n ";
  EXPECT_TRUE(annotated(withText).presentationOnly);
  withText.text = "Hi";
  EXPECT_FALSE(annotated(withText).presentationOnly);
}

TEST(PaintAnnotationTest, TablesLoseTheirColumnDefinitions) {
  SemanticNode columns = plain("cg", "colgroup", {plain("c1", "col"), plain("c2", "col")});
  SemanticNode table = plain("t", "table", {columns, plain("tb", "tbody")});
  Annotated result = annotated(table);
  ASSERT_EQ(result.node.children.size(), 1u);
  EXPECT_EQ(result.node.children[0].id, "tb");

  SemanticNode mixed = plain("t", "table", {plain("cg", "colgroup", {plain("x", "div")}), plain("tb", "tbody")});
  EXPECT_EQ(annotated(mixed).node.children.size(), 2u);
}

TEST(PaintAnnotationTest, DecorativeSvgContentLeavesTheTreeAndItsClippedPaintIsReported) {
  struct SvgCase {
    const char* title;
    double pathWidth;
    const char* overflow;
    std::size_t findings;
  };
  // An icon's stroke reaching a pixel or two past its box is trimmed unseen; a part cut further is a cut drawing.
  const SvgCase cases[] = {{"2.5 pt beyond a hidden x axis", 22.5, "hidden", 1},
                           {"a stroke's edge 2 pt beyond", 22, "hidden", 0},
                           {"a stroke's edge 0.6 pt beyond", 20.6, "hidden", 0},
                           {"visible overflow", 30, "visible", 0}};
  for (const SvgCase& c : cases) {
    SCOPED_TRACE(c.title);
    SemanticNode path = plain("web/12", "path", {}, Rect{10, 10, c.pathWidth, 20});
    SemanticNode svg =
        withAttributes(plain("web/11", "svg", {path}, Rect{10, 10, 20, 20}), {{"web.overflowX", c.overflow}});
    std::vector<Finding> findings;
    Annotated result = annotated(svg, &findings);
    EXPECT_TRUE(result.node.children.empty());
    ASSERT_EQ(findings.size(), c.findings);
    if (c.findings == 0) continue;
    EXPECT_EQ(findings[0].rule, "web-paint-unverified");
    EXPECT_EQ(findings[0].severity, Finding::Severity::warning);
    EXPECT_EQ(findings[0].message,
              "SVG component 'web/12' extends beyond 'web/11'. Internal vector paint clipping is unverified; this is "
              "not an independent UI layout defect.");
    EXPECT_EQ(findings[0].suggestion, "Inspect the rendered SVG if internal stroke or fill clipping matters.");
  }

  // An area filled past the chart's baseline, in two groups whose boxes follow it: the area is the part cut, once.
  SemanticNode area = plain("web/14", "path", {}, Rect{10, 10, 20, 35});
  SemanticNode line = plain("web/15", "path", {}, Rect{10, 10, 20, 18});
  SemanticNode groups =
      plain("web/12", "g", {plain("web/13", "g", {line, area}, Rect{10, 10, 20, 35})}, Rect{10, 10, 20, 35});
  SemanticNode chart =
      withAttributes(plain("web/11", "svg", {groups}, Rect{10, 10, 20, 20}), {{"web.overflowY", "hidden"}});
  std::vector<Finding> once;
  annotated(chart.withAssignedStructuralPaths("root"), &once);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0].nodeID, "web/14");

  SemanticNode suppressed =
      withAttributes(plain("p", "path", {}, Rect{0, 0, 40, 20}), {{"quorbel.suppress", "clipped-content"}});
  std::vector<Finding> none;
  annotated(withAttributes(plain("s", "svg", {suppressed}, Rect{0, 0, 20, 20}), {{"web.overflowX", "clip"}}), &none);
  EXPECT_TRUE(none.empty());

  SemanticNode withText =
      withAttributes(plain("s", "svg", {plain("t", "text", {}, Rect{0, 0, 40, 20})}, Rect{0, 0, 20, 20}),
                     {{"web.overflowX", "hidden"}});
  std::vector<Finding> kept;
  EXPECT_EQ(annotated(withText, &kept).node.children.size(), 0u) << "a drawing with labels is one painted thing";
  EXPECT_TRUE(kept.empty());

  // A syntax diagram: boxes and labels drawn over each other are not compared as siblings.
  SemanticNode diagram = plain("d", "svg",
                               {plain("r1", "rect", {}, Rect{0, 0, 60, 20}), plain("t1", "text", {}, Rect{5, 2, 50, 16}),
                                plain("r2", "rect", {}, Rect{50, 0, 60, 20}), plain("t2", "text", {}, Rect{55, 2, 50, 16})},
                               Rect{0, 0, 120, 20});
  std::vector<Finding> none2;
  EXPECT_TRUE(annotated(diagram, &none2).node.children.empty());

  SemanticNode link = element("a", Role::Kind::button, Rect{0, 0, 20, 20}, 5, "a");
  EXPECT_EQ(annotated(plain("m", "svg", {link}, Rect{0, 0, 20, 20}), &none2).node.children.size(), 1u)
      << "a drawing that holds a link keeps it";
}

TEST(PaintAnnotationTest, WalksTreesDeeperThanTheCallStackCouldRecurse) {
  SemanticNode chain = plain("leaf", "span");
  for (int i = 0; i < 50'000; ++i) {
    SemanticNode parent = plain("", "span");
    parent.children.push_back(std::move(chain));
    chain = std::move(parent);
  }
  Annotated result = annotated(std::move(chain));
  EXPECT_TRUE(result.presentationOnly);
  std::vector<SemanticNode> pending;
  pending.push_back(std::move(result.node));
  while (!pending.empty()) {  // taken apart by hand: the default destructor would recurse
    SemanticNode node = std::move(pending.back());
    pending.pop_back();
    for (SemanticNode& child : node.children) pending.push_back(std::move(child));
    node.children.clear();
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebPaintSemantics
