#pragma once
// Inline elements whose border fragments a capture could not measure: a page
// that keeps moving them between its snapshot and their measurement, or that
// has more of them than one capture measures. Such a capture keeps its verdict
// and leaves the fragments out.

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {

// Whether the error says that the inline fragments could not be measured or
// did not fit the snapshot; not a deadline, transport or browser failure.
bool isInlineGeometryFault(const WebBrowserError& error);

// Whether the error says that the snapshot holds more inline elements than
// one capture measures: a fact of the page, which capturing it again does not
// change, so its capture leaves the fragments out at once.
bool exceedsInlineElementLimit(const WebBrowserError& error);

// The tree with every inline candidate that has no measured fragments marked
// "web.inlineUnmeasured", which the overlap comparison leaves out.
SemanticNode withInlineGeometryLeftOut(SemanticNode tree);

}  // namespace quorbelui::web
