#include "platform/widgets/controls/text_views.hpp"

#include <cmath>
#include <limits>

namespace quorbelui::platform::widgets {

namespace {

constexpr double kFieldHeight = 22;
constexpr double kFieldInset = 4;
constexpr double kUnwrappedWidth = std::numeric_limits<double>::max();

}  // namespace

std::shared_ptr<NSTextField> NSTextField::label(std::string text) {
  auto field = std::make_shared<NSTextField>();
  field->setStringValue(std::move(text));
  return field;
}

std::shared_ptr<NSTextField> NSTextField::textField(std::string text) {
  auto field = label(std::move(text));
  field->isEditable = true;
  field->isBezeled = true;
  field->drawsBackground = true;
  return field;
}

Size NSTextField::intrinsicContentSize() const {
  if (isEditable) return {NSViewNoIntrinsicMetric, kFieldHeight};
  NSAttributedString text = attributedStringValue.length() > 0 ? attributedStringValue
                                                                : NSAttributedString{stringValue(), font};
  double width = preferredMaxLayoutWidth > 0 ? preferredMaxLayoutWidth : kUnwrappedWidth;
  Size size = text.boundingRect({width, kUnwrappedWidth}, 3, textMeasuring()).size();
  return {std::ceil(size.width), std::ceil(size.height)};
}

void NSTextField::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = style();
  Rect text = dirty;
  if (drawsBackground || isBezeled) fillRect(context, dirty, s.textBackground);
  if (isBezeled) {
    strokeRounded(context, dirty, 0, s.controlBorder);
    text = {kFieldInset, 0, dirty.width - 2 * kFieldInset, dirty.height};
  }
  const std::string& value = attributedStringValue.length() > 0 ? attributedStringValue.string : stringValue();
  NSFont f = attributedStringValue.font.value_or(font.value_or(NSFont{}));
  if (value.empty())
    drawString(context, placeholderString, f, text, s.secondaryLabel, isBezeled);
  else
    drawString(context, value, f, text, textColor(), isBezeled);
}

void NSTextView::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = DrawStyle::of(effectiveAppearance());
  fillRect(context, dirty, s.textBackground);
  drawString(context, string, font.value_or(NSFont{}), {kFieldInset, kFieldInset, dirty.width - 2 * kFieldInset,
                                                        dirty.height - 2 * kFieldInset},
             s.label, false);
}

}  // namespace quorbelui::platform::widgets
