#pragma once
// The scroll containers the browser puts in the tab order by themselves, so that the arrow keys scroll them: a
// shown box whose content reaches past it on an axis it scrolls (overflow auto or scroll) and that holds nothing
// Tab lands on. A box that hides or clips its overflow, whose content fits, or that holds a control, a link, an
// editable box or such a scroller of its own (its shadow trees' included) is no tab stop: the keys reach its
// content through what it holds. Elements given a tabindex or made editable take focus as they say already.

#include <vector>

#include "web/snapshot/document_model.hpp"

namespace quorbelui::web {

// Per node, in node order: the element is such a scroller. Reads the node and layout tables, the client and scroll
// rectangles and the focusability by attributes of the model.
std::vector<bool> focusableScrollers(const DocumentModel& model);

}  // namespace quorbelui::web
