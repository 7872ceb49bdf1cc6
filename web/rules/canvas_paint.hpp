#pragma once
// Where a canvas paints. A canvas is one picture whose box holds only what has
// been drawn into its bitmap: the margin a chart leaves around its plot for the
// axis labels the page lays over it, or a layer kept transparent for a pointer's
// crosshair, shows nothing. When an overlap asks about a canvas, the session
// reads its bitmap and writes the cells of its box that hold painted pixels;
// the canvas's content is then those cells, not its whole box.
//
//   canvas 400 x 300 at (0, 0), plot drawn in (40, 0)-(400, 270):
//     a label "0.5" at (10, 100, 24, 12) over it paints where the canvas shows
//     nothing, so neither covers anything of the other.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The painted cells of canvases, by structural path, in the coordinates of the page's frames. A canvas that paints
// nothing has an empty list.
using CanvasPaints = std::map<std::string, std::vector<Rect>>;

// Canvases per element that one overlap asks about, at most.
inline constexpr std::size_t kCanvasesPerElement = 4;

// The node, or the visible canvases inside it, whose painted cells would settle an overlap within `overlap`: canvases
// whose box meets it, drawn untransformed, whose bitmap has not been read; at most kCanvasesPerElement.
std::vector<std::string> canvasesToMeasure(const SemanticNode& node, const Rect& overlap);

// The cells a canvas's bitmap was read to paint, when it was read.
std::optional<std::vector<Rect>> measuredCanvasPaint(const SemanticNode& node);

// The node is, or holds visibly, a canvas whose bitmap was read.
bool holdsMeasuredCanvas(const SemanticNode& node);

// The tree with the painted cells ("web.canvasPaint") on the canvases named.
SemanticNode withCanvasPaint(SemanticNode tree, const CanvasPaints& paints);

// The tree without painted cells: they settle overlaps and are not part of the page's tree a judgement reports.
SemanticNode withoutCanvasPaint(SemanticNode tree);

}  // namespace quorbelui::web::WebLint
