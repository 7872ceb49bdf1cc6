#pragma once
// One control a page draws with several elements is one thing to reach by
// keys: a chart whose wrapper, canvas box and bars all take clicks is one
// chart the mouse works, not a finding for each of them.
//
// Two forms, applied to the tree the keyboard rule judges:
// - The parts of an inline drawing (what an <svg> holds, outside the HTML of
//   its foreignObject) that take clicks and no focus are the drawing's: the
//   drawing takes their clicks, and its parts are not judged on their own. A
//   drawing that holds a tab stop (a link drawn in it) is left as it is.
// - A clickable element that takes no focus, lying within the nearest such
//   element around it and covering at least half of it, is that element's
//   face (a chart's box inside its wrapper): the outer one is judged for both.
//   So is such an element filling a link or form control that takes focus
//   (a link's ripple layer): the keys that reach the control work it. A box
//   that only takes focus (a carousel without keys) works nothing by keys.
//   A small control inside a larger one (a row's close button) is judged on
//   its own, as is a control by its role, which says what it is.
//
// Example: a wrapper of 300 x 200 pt with a click listener, around a chart box
// of 290 x 190 pt with one, around an <svg> whose twelve bars have one each,
// gives one keyboard finding, on the wrapper.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web {

// Whether the keyboard rule reports the node as interactive but not keyboard-focusable: it takes clicks or is a
// control by its role, is enabled and says that it takes no focus.
bool isMouseOnlyControl(const SemanticNode& node);

// The tree with the clicks of each drawn control's parts handed to the control, as described above.
void mergeDrawnControls(SemanticNode& root);

}  // namespace quorbelui::web
