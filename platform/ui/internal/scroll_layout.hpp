#pragma once
// The layout of a vertical scroll view: its content at its ideal height for
// the view's width, top-aligned and moved up by the offset, which is clamped
// to the height that does not fit.

#include "platform/ui/internal/element.hpp"
#include "platform/ui/layout.hpp"

namespace quorbelui::platform::ui {

class ScrollLayout : public Layout {
 public:
  explicit ScrollLayout(double offset) : offset_(offset) {}
  Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(const Rect& bounds, const ProposedSize& proposal, const LayoutSubviews& subviews) const override;

 private:
  double offset_;
};

// Where a laid-out scroll view stands: the offset shown and the height that can scroll.
struct ScrollPosition {
  double offset = 0;
  double scrollable = 0;
  // The offset over the scrollable height; 0 when nothing can scroll.
  double fraction() const { return scrollable > 0 ? offset / scrollable : 0; }
  double clamped(double offset) const;
};

ScrollPosition scrollPosition(const Element& scrollView);

}  // namespace quorbelui::platform::ui
