#pragma once
// Boxes that show nothing: an element holding no text, no picture and no
// control, that paints no face of its own (no background, border or shadow).
// A script parks such a box anywhere to measure something (an empty box that
// scrolls, for the width of a scroll bar); its scroll bars are not content.
// Where it lies is nothing a person could miss, so placement does not judge it.

#include <functional>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// A drawing with nothing drawn in it: an svg element holding no visible element, painting no face of its own and
// taking no click (the empty canvas a chart keeps for icons it does not draw). It shows nothing, over or under
// anything.
bool isEmptyDrawing(const SemanticNode& node);

// The node itself shows content a person reads or uses: visible text whose glyphs paint, an image, a canvas or
// video, or a control (by role, or taking focus).
bool showsContentOfItsOwn(const SemanticNode& node);

// Content anywhere in the node's visible subtree. A box that only paints a face (a strip drawn behind a fixed menu to
// lengthen its column, a grid line, a shape drawn by a pseudo-element) holds none: covering or cutting it takes
// nothing a person reads or uses.
bool holdsContent(const SemanticNode& node);

// Which pictures count as content: pictures that are elements (images, canvases, videos), or also the pictures
// boxes paint as their backgrounds.
enum class Pictures { elements, withBackgrounds };

// Some visible part of the node's subtree shows content where `lies` holds of its rectangle: text by the lines its
// glyphs paint, a picture or a control by its box. Paint the browser cannot confirm (a box that shows only a face,
// drawn over or cut) can take from a person only what lies there; faces (colours, gradients, borders) are not
// content.
bool showsContentWhere(const SemanticNode& node, Pictures pictures, const std::function<bool(const Rect&)>& lies);

// The tree with every subtree marked invisible that holds no visible text whose glyphs paint, no image, canvas or
// video, no control (by role, or taking focus) and no element that paints a face of its own.
SemanticNode withBlankBoxesHidden(SemanticNode tree);

}  // namespace quorbelui::web::WebLint
