#pragma once
// The box around a control that takes its clicks: the nearest enclosing
// element that answers the pointer itself (a label around the control, a
// clickable element such as the box of a tag field that sizes its input to
// its text) and holds no control but this one and its own parts. A click
// anywhere in it goes to the control alone, so a person hits the control by
// the whole box, but for the buttons a text field's box holds besides it (a
// tag's remove button). A box that also holds other controls (a pager around
// its dots, a toolbar around its buttons, a form around two fields) sends the
// click to none in particular.

#include <optional>

#include "kernel/lint/flat_tree.hpp"

namespace quorbelui::web {

// The element takes clicks itself: a control, a clickable element, a label.
bool answersPointer(const FlatTree& tree, FlatTree::Index at);

std::optional<Rect> clickBoxAround(const FlatTree& tree, FlatTree::Index at);

}  // namespace quorbelui::web
