#pragma once
// The painted pixels of canvases, read from their bitmaps by the page: for
// each canvas the web rules ask about, the cells of its box (two points square)
// that hold a pixel of any opacity, merged into rectangles.

#include <cstddef>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"
#include "web/rules/canvas_paint.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// Canvases read for one judgement of a page, at most.
inline constexpr std::size_t kMaxCanvasReads = 32;

// The painted cells of the named canvases (structural paths), in the tree's coordinates. A canvas that is not found,
// whose bitmap the page cannot read (a WebGL or bitmap-renderer context, pixels from another origin), that is
// larger than 4,096 x 4,096 pixels or fitted into its box other than by filling it, or whose cells would need more
// than kMaxCanvasCells rectangles, gets none and stays a whole picture; a DevTools failure leaves it unread. At
// most kMaxCanvasReads canvases, in order of their paths.
WebLint::CanvasPaints readCanvasPaint(WebSession& session, const SemanticNode& tree,
                                      const std::set<std::string>& canvases, std::stop_token stop);

// Rectangles of painted cells one canvas may give.
inline constexpr std::size_t kMaxCanvasCells = 4'000;

// The function the page runs on a canvas, with the side of a cell in CSS pixels and the most rectangles to give: its
// painted cells as [x, y, width, height, ...] from the top left of its border box; [] when its bitmap holds nothing,
// null when it cannot be read.
std::string_view canvasCellsFunction();

}  // namespace quorbelui::web
