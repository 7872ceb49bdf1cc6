#pragma once
// The web forms of "misalignment" and "inconsistent-spacing". A page's
// siblings are not all layout boxes: generated content (::before, ::after,
// list markers), the inline runs of one line of text and what moves without
// end (a spinner's parts) take no part in alignment or spacing, nor do
// elements set as words of running text (a link in a paragraph), horizontal
// rules, layers positioned out of the flow (a badge on its icon) and words
// placed at depths of a 3D scene in alignment; the gaps beside words of text join no spacing rhythm. Only
// items meant to line up are compared for alignment: siblings of one kind in
// one row (top and bottom edges) or one column (leading and trailing), placed
// differently rather than sized differently (bars whose heights are data, cells
// set at the top of one row, one inset by its own margin, each as tall as its content);
// items centred on a common line are aligned by their centres,
// whatever their heights; siblings of different kinds (a heading under a rule,
// a paragraph after a quotation, a check box under radio buttons), and items
// holding content of different kinds (a list item of paragraphs beside a
// one-line item), keep margins that differ by design, so a gap between them
// sets no rhythm to miss; nor does the space under a
// heading, or a block led by one, that content follows. A gap is measured
// only against gaps between items placed alike: the same float side and the
// same margins facing each other across the gap, as the box shows them after
// collapsing with its first and last children's (a block ending in a list or
// a code block, an item floated to the far end of a menu stand apart by
// design), and not across an empty block that keeps space between groups.

#include "kernel/lint/lint_rule.hpp"
#include "kernel/rules/inconsistent_spacing_rule.hpp"
#include "kernel/rules/misalignment_rule.hpp"

namespace quorbelui::web {

class WebMisalignmentRule final : public LintRule {
 public:
  std::string_view id() const override { return MisalignmentRule::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;

  // A copy of the tree in which generated content, inline content, words of running text, rules and
  // positioned layers are spacers.
  static SemanticNode judgedTree(const SemanticNode& root);
};

class WebInconsistentSpacingRule final : public LintRule {
 public:
  std::string_view id() const override { return InconsistentSpacingRule::id; }
  // The kernel rule with generated and inline content as spacers, comparing only the gaps between
  // neighbours of one tag placed alike, and not the gap under a heading that content follows.
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui::web
