#pragma once
// The web form of "empty-container": what an element paints without children
// of its own (an icon glyph or a text drawn by ::before, a progress bar's
// background, a canvas, a video, an embedded frame) is content of that
// element, not emptiness; so is what a box paints itself (a background, a
// border) besides its own ::before, ::after and hidden children, a closed
// disclosure's folded content, shown text hidden on purpose (no glyphs
// painted), and blank text that takes
// room: a line break, an inline run of white space, a table cell with no
// element in it but link targets. What a page parks far outside its document is not judged,
// nor a box taken out of the flow (absolute, fixed), which reserves no room.

#include "kernel/lint/lint_rule.hpp"
#include "kernel/rules/empty_container_rule.hpp"

namespace quorbelui::web {

class WebEmptyContainerRule final : public LintRule {
 public:
  std::string_view id() const override { return EmptyContainerRule::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;

  // A copy of the tree in which every element with a background colour or a painted border or shadow
  // and no shown children but its generated content, childless generated-content node and replaced element
  // (canvas, media, embedded frame, gauge) counts as an image: painted content; so does an element
  // holding a line break or a closed disclosure, an inline element, a table cell with extent and no children
  // but link targets, and a container holding shown text that paints no glyphs.
  static SemanticNode judgedTree(const SemanticNode& root);
};

}  // namespace quorbelui::web
