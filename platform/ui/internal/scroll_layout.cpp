#include "platform/ui/internal/scroll_layout.hpp"

#include <algorithm>

namespace quorbelui::platform::ui {

Size ScrollLayout::sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const {
  const Size content = subviews.empty() ? Size{} : subviews.front().sizeThatFits({proposal.width, std::nullopt});
  return {proposal.width.value_or(content.width), proposal.height.value_or(content.height)};
}

void ScrollLayout::placeSubviews(const Rect& bounds, const ProposedSize&, const LayoutSubviews& subviews) const {
  if (subviews.empty()) return;
  const ProposedSize offered{bounds.width, std::nullopt};
  const double height = subviews.front().sizeThatFits(offered).height;
  const double shown = std::clamp(offset_, 0.0, std::max(0.0, height - bounds.height));
  subviews.front().place({bounds.x, bounds.y - shown}, UnitPoint::topLeading(), offered);
}

double ScrollPosition::clamped(double value) const { return std::clamp(value, 0.0, scrollable); }

ScrollPosition scrollPosition(const Element& scrollView) {
  if (scrollView.children.empty()) return {};
  const Rect& content = scrollView.children.front()->frame;
  const double scrollable = std::max(0.0, content.height - scrollView.frame.height);
  return {std::clamp(scrollView.frame.y - content.y, 0.0, scrollable), scrollable};
}

}  // namespace quorbelui::platform::ui
