// Canvases that paint only their drawn pixels: a chart's canvas under the
// labels laid in its blank margin, and a transparent layer kept over it for the
// pointer, cover nothing once their bitmaps are read; a label over what the
// canvas draws, or a canvas that could not be read, stays reported.

#include "web/rules/canvas_paint.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/web_lint.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::absolute;
using testing::element;
using testing::page;

constexpr Rect kViewport{0, 0, 390, 844};

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, std::string tag = "div") {
  return element(std::move(id), Role::Kind::container, frame, 3, std::move(tag), std::move(children));
}
// A canvas laid in its chart's box, as a chart lays its layers.
SemanticNode canvas(std::string id, Rect frame) {
  return testing::withAttributes(absolute(box(std::move(id), frame, {}, "canvas")),
                                 {{"web.overflowX", "clip"}, {"web.overflowY", "clip"}});
}
SemanticNode label(std::string id, std::string value, Rect frame) {
  SemanticNode node = testing::measuredText(std::move(id), frame);
  node.text = std::move(value);
  return node;
}

// A chart 380 x 300: its canvas, the layer of axis labels over it, a transparent canvas for the pointer over both,
// and a legend laid on the plot.
SemanticNode chart() {
  return box("", {0, 0, 380, 300},
             {canvas("web/base", {0, 0, 380, 300}),
              absolute(box("web/labels", {0, 0, 380, 300},
                           {label("web/tick", "0.5", {10, 100, 24, 12}), label("web/date", "Feb", {60, 282, 30, 12})})),
              canvas("web/overlay", {0, 0, 380, 300}),
              absolute(box("web/legend", {290, 20, 80, 20}, {label("web/series", "Series", {295, 24, 60, 12})}))});
}

// The painted cells by the end of the canvas's path.
using Paints = std::map<std::string, std::vector<Rect>>;

// The overlap findings once the browser has confirmed every hit test asked and read the canvases asked about that
// `paints` names; `asked` gets the canvases the first pass asked about.
std::vector<std::string> overlapFindings(const Paints& paints, std::set<std::string>* asked = nullptr) {
  const SemanticNode tree = page({box("", kViewport, {chart()})});
  Judgement first = judge(tree, "web/test", kViewport, 1'000'000, {});
  CoverEvidence confirmed;
  for (const CoverProbe& probe : first.probes) confirmed[probe.pair] = true;
  CanvasPaints read;
  for (const std::string& path : first.canvases)
    for (const auto& [suffix, cells] : paints)
      if (path.ends_with(suffix)) read.emplace(path, cells);
  if (asked) *asked = first.canvases;
  Judgement second = judge(withCanvasPaint(tree, read), "web/test", kViewport, 1'000'000, confirmed);
  std::vector<std::string> out;
  for (const Finding& finding : second.quorbel.findings) {
    if (finding.rule == "sibling-overlap" || finding.rule == "content-overlap" ||
        finding.rule == "web-paint-unverified")
      out.push_back(finding.rule + " on " + finding.nodeID);
    EXPECT_EQ(finding.message.find("web.canvasPaint"), std::string::npos);
  }
  return out;
}

TEST(CanvasPaintTest, LabelsInAChartsBlankMarginAndATransparentLayerCoverNothingOnceTheCanvasesAreRead) {
  // The plot fills the canvas but for a margin of 40 on the left and 30 at the bottom; the pointer's layer is empty.
  const std::vector<Rect> plot{{40, 0, 340, 270}};
  std::set<std::string> asked;
  const std::vector<std::string> unread = overlapFindings({}, &asked);
  EXPECT_EQ(asked, (std::set<std::string>{"root/container[0]/container[0]/container[0]",
                                          "root/container[0]/container[0]/container[2]"}));
  EXPECT_EQ(unread, (std::vector<std::string>{"sibling-overlap on web/labels", "sibling-overlap on web/legend",
                                              "sibling-overlap on web/overlay", "sibling-overlap on web/legend"}))
      << "unread, each canvas is a picture over its whole box";

  struct Case {
    const char* name;
    Paints paints;
    std::vector<std::string> findings;
  };
  const Case cases[] = {
      {"both read: only the legend over the plot stays", {{"container[0]", plot}, {"container[2]", {}}},
       {"sibling-overlap on web/legend"}},
      {"the plot drawn across the left margin, under the tick label: the labels stay",
       {{"container[0]", {{0, 0, 380, 270}}}, {"container[2]", {}}},
       {"sibling-overlap on web/labels", "sibling-overlap on web/legend"}},
      {"the pointer's layer unreadable (a WebGL context): it stays a picture over everything",
       {{"container[0]", plot}},
       {"sibling-overlap on web/legend", "sibling-overlap on web/overlay", "sibling-overlap on web/legend"}},
      {"the pointer's layer drawn only inside the plot: the labels and it stay apart",
       {{"container[0]", plot}, {"container[2]", {{200, 100, 4, 4}}}}, {"sibling-overlap on web/legend"}},
  };
  for (const Case& each : cases) EXPECT_EQ(overlapFindings(each.paints), each.findings) << each.name;
}

TEST(CanvasPaintTest, PaintedCellsTravelAsOneAttributeThatTheReportedTreeLeavesOut) {
  const SemanticNode tree = page({box("", kViewport, {canvas("web/c", {10, 20, 100, 50})})});
  const std::string path = "root/container[0]/container[0]";
  const SemanticNode read = withCanvasPaint(tree, {{path, {{10, 20, 2, 4}, {60.5, 30, 8, 2}}}});
  const SemanticNode* node = read.flattened().back();
  ASSERT_EQ(node->structuralPath, path);
  EXPECT_EQ(measuredCanvasPaint(*node), (std::vector<Rect>{{10, 20, 2, 4}, {60.5, 30, 8, 2}}));
  EXPECT_TRUE(holdsMeasuredCanvas(read));
  EXPECT_EQ(measuredCanvasPaint(*withCanvasPaint(tree, {{path, {}}}).flattened().back()), std::vector<Rect>{})
      << "a canvas read as blank paints nothing";
  EXPECT_FALSE(measuredCanvasPaint(*tree.flattened().back())) << "not read";
  EXPECT_TRUE(canvasesToMeasure(read, {0, 0, 390, 844}).empty()) << "read once";
  EXPECT_EQ(canvasesToMeasure(tree, {0, 0, 390, 844}), std::vector<std::string>{path});
  EXPECT_TRUE(canvasesToMeasure(tree, {200, 200, 10, 10}).empty()) << "outside the overlap";

  const Quorbel judged = run(read, "web/test", kViewport, 1'000'000);
  ASSERT_TRUE(judged.tree);
  for (const SemanticNode* each : judged.tree->flattened())
    EXPECT_EQ(each->attribute("web.canvasPaint"), nullptr) << each->structuralPath;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
