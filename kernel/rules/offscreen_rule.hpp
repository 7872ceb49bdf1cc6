#pragma once
// Reports visible nodes that lie wholly outside the viewport or their overlay surface.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class OffscreenRule final : public FlatRuleKind<OffscreenRule> {
 public:
  static constexpr std::string_view id = "offscreen";
  // Begins the warning given when placement could not be judged.
  static constexpr std::string_view notJudgedPrefix = "offscreen was not judged:";

  // What an overlay surface's frame is to the content inside it: the surface
  // it is shown on, so that content wholly outside it is off screen (a
  // pop-up's items); or no bound, where the channel paints what lies outside
  // a box unless the box clips it, which its own clip rules judge.
  enum class OverlayFrames { bound, unbound };

  OffscreenRule() = default;
  explicit OffscreenRule(OverlayFrames overlayFrames) : overlayFrames_(overlayFrames) {}

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;

 private:
  OverlayFrames overlayFrames_ = OverlayFrames::bound;
};

}  // namespace quorbelui
