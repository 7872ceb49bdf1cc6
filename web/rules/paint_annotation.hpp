#pragma once
// The paint semantics pass that runs over a captured tree before the web
// rules: it marks presentation-only wrappers, removes table column definitions
// and the vector content of decorative SVG images, and reports SVG content that
// its svg element cuts off.

#include <vector>

#include "kernel/lint/lint_context.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebPaintSemantics {

struct Annotated {
  SemanticNode node;
  bool svgComponent = false;
  bool presentationOnly = false;
  bool columnDefinition = false;
};

// The annotated tree; findings about SVG paint are appended in the order the
// walk finishes the svg elements.
Annotated annotate(SemanticNode node, bool ancestorInteractive, const LintContext& context,
                   std::vector<Finding>& findings);

}  // namespace quorbelui::web::WebPaintSemantics
