#pragma once
// A view of the declarative toolkit shown in the widget hierarchy: a hosting
// view at this view's size, drawn in its place. It has no widget subviews.

#include "platform/ui/hosting_view.hpp"
#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

class NSHostingView : public NSView {
 public:
  explicit NSHostingView(ui::View rootView, Rect frame = {});
  ui::HostingView& host() const { return *host_; }
  void setFrame(Rect frame) override;
  bool isFlipped() const override { return true; }
  void layout() override { host_->layoutSubtreeIfNeeded(); }
  Size intrinsicContentSize() const override { return host_->fittingSize(); }
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;

 private:
  std::unique_ptr<ui::HostingView> host_;
};

}  // namespace quorbelui::platform::widgets
