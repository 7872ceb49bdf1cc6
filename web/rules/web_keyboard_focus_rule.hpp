#pragma once
// The web form of "keyboard-focus-order": a clickable element whose click the
// keyboard reaches otherwise is not reported as unreachable. That is a label
// whose control is in the tab order (also a control hidden from sight only),
// and a clickable wrapper holding an element in the tab order. A label whose
// control is not rendered, disabled or absent is judged as before. A clickable
// box that shows nothing to click (only hairline borders around a clip with no
// room, holding nothing shown) is no control at all. The items of a widget that
// takes focus and moves among them by its own keys (a carousel or a listbox
// with key listeners, or with an active descendant inside it) are reached
// through it, and so are the parts of a widget whose only tab stop is a text
// entry kept out of sight that handles its keys (a code editor's text surface).

#include "kernel/lint/lint_rule.hpp"
#include "kernel/rules/keyboard_focus_order_rule.hpp"

namespace quorbelui::web {

class WebKeyboardFocusRule final : public LintRule {
 public:
  std::string_view id() const override { return KeyboardFocusOrderRule::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;

  // A copy of the tree without "web.isClickable" on the elements the keyboard reaches otherwise, or that show
  // nothing to click.
  static SemanticNode judgedTree(const SemanticNode& root);
};

}  // namespace quorbelui::web
