#include "platform/widgets/containers/split_view.hpp"

#include <algorithm>

#include "platform/widgets/view/draw_style.hpp"

namespace quorbelui::platform::widgets {

void _NSSplitViewDivider::draw(const ui::DrawContext& context, Rect dirty) const {
  fillRect(context, dirty, DrawStyle::of(effectiveAppearance()).separator);
}

void NSSplitView::addArrangedSubview(std::shared_ptr<NSView> view) {
  if (!arranged_.empty()) {
    auto divider = std::make_shared<_NSSplitViewDivider>();
    dividers_.push_back(divider);
    addSubview(divider);
  }
  arranged_.push_back(view);
  addSubview(std::move(view));
}

void NSSplitView::layout() {
  if (arranged_.empty()) return;
  Size size = bounds().size();
  double total = isVertical ? size.width : size.height;
  double pane = std::max(0.0, (total - dividerThickness * double(dividers_.size())) / double(arranged_.size()));
  double at = 0;
  for (std::size_t i = 0; i < arranged_.size(); ++i) {
    arranged_[i]->setFrame(isVertical ? Rect(at, 0, pane, size.height) : Rect(0, at, size.width, pane));
    at += pane;
    if (i < dividers_.size()) {
      dividers_[i]->setFrame(isVertical ? Rect(at, 0, dividerThickness, size.height)
                                        : Rect(0, at, size.width, dividerThickness));
      at += dividerThickness;
    }
  }
}

}  // namespace quorbelui::platform::widgets
