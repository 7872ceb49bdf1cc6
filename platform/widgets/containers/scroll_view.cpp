#include "platform/widgets/containers/scroll_view.hpp"

namespace quorbelui::platform::widgets {

bool NSClipView::isFlipped() const {
  auto document = documentView();
  return document && document->isFlipped();
}

NSScrollView::NSScrollView(Rect frame) : NSView(frame), clip_(std::make_shared<NSClipView>()) { addSubview(clip_); }

void NSScrollView::setDocumentView(std::shared_ptr<NSView> view) {
  if (auto old = documentView()) old->removeFromSuperview();
  if (view) clip_->addSubview(std::move(view));
  setNeedsLayout();
}

void NSScrollView::setHasVerticalScroller(bool has) {
  if (has == hasVerticalScroller()) return;
  if (has) {
    vertical_ = std::make_shared<NSScroller>();
    addSubview(vertical_);
  } else {
    vertical_->removeFromSuperview();
    vertical_.reset();
  }
  setNeedsLayout();
}

void NSScrollView::layout() {
  Rect b = bounds();
  double scroller = vertical_ ? NSScroller::width : 0;
  clip_->setFrame({0, 0, std::max(0.0, b.width - scroller), b.height});
  if (vertical_) vertical_->setFrame({b.width - scroller, 0, scroller, b.height});
  // A document without a size of its own takes the clip view's width and its fitting height.
  if (auto document = documentView(); document && document->frame().width == 0) {
    Size fit = document->fittingSize();
    document->setFrame({0, 0, clip_->frame().width, std::max(fit.height, clip_->frame().height)});
  }
}

}  // namespace quorbelui::platform::widgets
