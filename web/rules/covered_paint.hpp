#pragma once
// What two overlapping elements paint over each other. An element paints a face (its background, border,
// background image or shadow: the whole box, or only the borders around an interior they leave unpainted) and its
// content (the lines of its texts that paint glyphs, its images, its leaves, and the faces of the elements inside
// it). An overlap covers something only where the content of one meets the face or the content of the other; where
// only faces meet, one background lies over the padding of another and nothing is hidden. A line of text paints
// where the browser measured its glyphs, when it did: two lines whose font boxes meet while their letters stay apart
// (a chart's lowest value label beside the first label of the axis under it) hide nothing of each other.
// A canvas whose bitmap was read paints in the cells that hold its painted pixels.

#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/rules/work_budget.hpp"

namespace quorbelui::web::WebLint {

// The rectangles of the node's face: none when it paints none within its box, its borders alone around an
// unpainted interior, else all of its box.
std::vector<Rect> faceOf(const SemanticNode& node, WorkBudget& budget);

// The rectangles where the node's content paints: of a text, the bands of its lines its measured glyphs fill; of a
// canvas whose bitmap was read, its painted cells.
std::vector<Rect> contentOf(const SemanticNode& node, WorkBudget& budget);

// Some rectangle of the first meets one of the second over more than half a point on both axes.
bool anyMeet(const std::vector<Rect>& first, const std::vector<Rect>& second, WorkBudget& budget);

// No content of either meets the face or the content of the other.
bool coverNothingOfEachOther(const SemanticNode& a, const SemanticNode& b, WorkBudget& budget);

// Both paint something, and no content of either meets the face or the content of the other: two elements whose
// boxes overlap while what each shows stays apart (a link's symbol pulled by a negative margin under the title after
// it, where only its trailing space lies). A box that paints nothing at all is not so settled: an empty layer may
// still take what lies under it from the pointer.
bool paintApart(const SemanticNode& a, const SemanticNode& b, WorkBudget& budget);

}  // namespace quorbelui::web::WebLint
