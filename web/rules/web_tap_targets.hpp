#pragma once
// The web form of "tap-target": a link set as words of a line of text (a
// footnote's back-reference "1" between brackets, a one-letter link in a
// sentence) takes its size from the line, and the text beside it shows where
// it is; it is not held to the minimum. A small control alone on its line
// (an icon button, a toggle) still is. Lines turned on their side (a
// copyright line set up the edge of a picture) are read in their own
// direction. A control inside a box that takes the clicks for it alone (a
// label around it, a field's clickable frame) is hit by the whole box. A
// small control with room around it (a paragraph number alone in the margin,
// a one-letter link alone in a table cell) is usable too: a circle as wide as
// the minimum, centred on it, meets no other target's box and no other small
// target's circle, so a pointer aimed at it hits it or nothing (see
// target_spacing.hpp). Small controls closer together than the minimum, or
// right beside another control or a clickable label, are still held to it.

#include <memory>

#include "kernel/lint/flat_tree.hpp"
#include "kernel/lint/lint_rule.hpp"

namespace quorbelui::web {

// The control is laid out inline, and text of the same flow that no control
// holds shares a line with it: text reached from the nearest enclosing box
// that is not inline through inline elements only.
bool isSetInText(const FlatTree& tree, FlatTree::Index at);

std::shared_ptr<const LintRule> webTapTargetRule();

}  // namespace quorbelui::web
