#pragma once
// Panes side by side (vertical dividers) or one above the other, with a
// divider view between each two; the panes share the length equally.

#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

// The furniture between two panes.
class _NSSplitViewDivider : public NSView {  // NOLINT: the platform's name
 public:
  using NSView::NSView;
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

class NSSplitView : public NSView {
 public:
  using NSView::NSView;
  // True: the dividers are vertical and the panes side by side.
  bool isVertical = true;
  double dividerThickness = 1;

  const std::vector<std::shared_ptr<NSView>>& arrangedSubviews() const { return arranged_; }
  void addArrangedSubview(std::shared_ptr<NSView> view);
  bool isFlipped() const override { return true; }
  void layout() override;

 private:
  std::vector<std::shared_ptr<NSView>> arranged_;
  std::vector<std::shared_ptr<NSView>> dividers_;
};

}  // namespace quorbelui::platform::widgets
