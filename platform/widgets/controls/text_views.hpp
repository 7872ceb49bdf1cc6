#pragma once
// Text: the text field (a label, or an editable field with a bezel) and the
// text view (flipped, editable rich text area).

#include <string>

#include "platform/widgets/controls/ns_control.hpp"

namespace quorbelui::platform::widgets {

class NSTextField : public NSControl {
 public:
  using NSControl::NSControl;
  static std::shared_ptr<NSTextField> label(std::string text);
  static std::shared_ptr<NSTextField> textField(std::string text);

  bool isEditable = false;
  bool isBezeled = false;
  bool drawsBackground = false;
  // 0: no limit.
  int maximumNumberOfLines = 0;
  // A positive width wraps the label for its intrinsic size.
  double preferredMaxLayoutWidth = 0;
  std::string placeholderString;
  // Shown instead of the string value when not empty.
  NSAttributedString attributedStringValue;

  Size intrinsicContentSize() const override;
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

class NSTextView : public NSView {
 public:
  using NSView::NSView;
  std::string string;
  std::optional<NSFont> font = NSFont{};
  bool isEditable = true;
  bool isFlipped() const override { return true; }
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

}  // namespace quorbelui::platform::widgets
