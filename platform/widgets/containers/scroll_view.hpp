#pragma once
// A scroll view: a clip view that shows part of a document view, and
// scrollers at its edges.

#include "platform/widgets/controls/leaf_controls.hpp"

namespace quorbelui::platform::widgets {

class NSClipView : public NSView {
 public:
  using NSView::NSView;
  std::shared_ptr<NSView> documentView() const { return subviews().empty() ? nullptr : subviews().front(); }
  // Follows the document view, so that a flipped document starts at its top.
  bool isFlipped() const override;
};

class NSScrollView : public NSView {
 public:
  explicit NSScrollView(Rect frame = {});
  std::shared_ptr<NSClipView> contentView() const { return clip_; }
  std::shared_ptr<NSView> documentView() const { return clip_->documentView(); }
  void setDocumentView(std::shared_ptr<NSView> view);
  bool hasVerticalScroller() const { return vertical_ != nullptr; }
  void setHasVerticalScroller(bool has);
  // The clip view fills the bounds beside the scroller.
  void layout() override;

 private:
  std::shared_ptr<NSClipView> clip_;
  std::shared_ptr<NSScroller> vertical_;
};

}  // namespace quorbelui::platform::widgets
