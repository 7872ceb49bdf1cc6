#pragma once
// Reports interactive controls smaller than the minimum tap target.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class TapTargetRule final : public FlatRuleKind<TapTargetRule> {
 public:
  static constexpr std::string_view id = "tap-target";

  // Whether a small control is set as words of a line of text, where the line
  // height bounds its size and the text around it makes it findable: such a
  // control is not held to the minimum. By default none is.
  using SetInText = std::function<bool(const FlatTree& tree, FlatTree::Index at)>;

  // The size a person can hit the control by, where the channel knows more
  // than its painted frame (a slider's thumb reaching past its track). By
  // default the painted frame's size.
  using HitSize = std::function<Size(const FlatTree& tree, FlatTree::Index at)>;

  TapTargetRule() = default;
  explicit TapTargetRule(SetInText setInText, HitSize hitSize = {})
      : setInText_(std::move(setInText)), hitSize_(std::move(hitSize)) {}

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;

 private:
  SetInText setInText_;
  HitSize hitSize_;
};

}  // namespace quorbelui
