#pragma once
// An element with a clip path paints only inside the clip path's region, and
// so does everything it holds (a dial drawn on a long strip of numbers that
// its clip path confines to the clock's face): the web rules judge each node
// by the part of its box, and of its text lines, inside the region, and a node
// that lies wholly outside it as hidden.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebPaintSemantics {

SemanticNode withClipPathRegionsApplied(SemanticNode tree);

}  // namespace quorbelui::web::WebPaintSemantics
