#pragma once
// Controls whose insides are the library's own: images, progress, segments,
// dates, colours, paths, the text-field variants, scrollers, table headers
// and vibrant backgrounds.

#include <string>
#include <vector>

#include "platform/widgets/controls/ns_control.hpp"
#include "platform/widgets/controls/text_views.hpp"

namespace quorbelui::platform::widgets {

class NSImageView : public NSControl {
 public:
  using NSControl::NSControl;
  // The image's size in points; empty: no image.
  Size imageSize;
  std::string accessibilityDescription;
  Size intrinsicContentSize() const override { return imageSize; }
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

class NSProgressIndicator : public NSView {
 public:
  using NSView::NSView;
  double minValue = 0;
  double maxValue = 100;
  double doubleValue = 0;
  Size intrinsicContentSize() const override { return {NSViewNoIntrinsicMetric, 20}; }
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

class NSSegmentedControl : public NSControl {
 public:
  using NSControl::NSControl;
  std::vector<std::string> labels;
  int selectedSegment = -1;
  std::string stringValue() const override;
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

class NSDatePicker : public NSControl {
 public:
  using NSControl::NSControl;
};

class NSColorWell : public NSControl {
 public:
  using NSControl::NSControl;
  ui::ResolvedColor color{0, 0, 0, 1};
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

class NSPathControl : public NSControl {
 public:
  using NSControl::NSControl;
};

class NSComboBox : public NSTextField {
 public:
  NSComboBox(Rect frame = {}) : NSTextField(frame) { isEditable = isBezeled = drawsBackground = true; }
};

class NSTokenField : public NSTextField {
 public:
  NSTokenField(Rect frame = {}) : NSTextField(frame) { isEditable = isBezeled = drawsBackground = true; }
};

class NSSearchField : public NSTextField {
 public:
  NSSearchField(Rect frame = {}) : NSTextField(frame) { isEditable = isBezeled = drawsBackground = true; }
};

class NSScroller : public NSControl {
 public:
  using NSControl::NSControl;
  static constexpr double width = 15;
};

class NSTableHeaderView : public NSView {
 public:
  using NSView::NSView;
};

class NSVisualEffectView : public NSView {
 public:
  using NSView::NSView;
};

}  // namespace quorbelui::platform::widgets
