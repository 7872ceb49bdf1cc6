#pragma once
// The web form of "keyboard-focus-order": a clickable element whose click the
// keyboard reaches otherwise is not reported as unreachable. That is a label
// whose visible control takes focus, and a clickable wrapper holding a
// visible element in the tab order. A label whose control is hidden or absent
// is judged as before.

#include "kernel/lint/lint_rule.hpp"
#include "kernel/rules/keyboard_focus_order_rule.hpp"

namespace quorbelui::web {

class WebKeyboardFocusRule final : public LintRule {
 public:
  std::string_view id() const override { return KeyboardFocusOrderRule::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;

  // A copy of the tree without "web.isClickable" on the elements the keyboard reaches otherwise.
  static SemanticNode judgedTree(const SemanticNode& root);
};

}  // namespace quorbelui::web
