#include "appkit/render/view_reading.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::appkit::view_reading {

namespace w = platform::widgets;

namespace {

constexpr double kGreatestFinite = std::numeric_limits<double>::max();
// Uses line fragment origin and font leading.
constexpr unsigned kMeasuringOptions =
    w::NSStringDrawingOptions::usesLineFragmentOrigin | w::NSStringDrawingOptions::usesFontLeading;

template <typename T>
const T* as(const NSView& view) {
  return dynamic_cast<const T*>(&view);
}

template <typename... T>
bool isAny(const NSView& view) {
  return (... || (as<T>(view) != nullptr));
}

Rect fromUI(const platform::ui::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// A rectangle of the root's coordinates with y measured from the root's top.
Rect topDown(const platform::ui::Rect& r, const NSView& root) {
  if (root.isFlipped()) return fromUI(r);
  return {r.x, root.bounds().height - r.maxY(), r.width, r.height};
}

bool holdsLineBreak(const std::string& text) {
  for (char32_t c : foundation::codePoints(text))
    if ((c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029) return true;
  return false;
}

}  // namespace

Role role(const NSView& view) {
  if (isAny<w::NSPopUpButton>(view)) return Role::Kind::menu;
  if (isAny<w::NSButton>(view)) return Role::Kind::button;
  if (isAny<w::NSSwitch>(view)) return Role::Kind::toggle;
  if (isAny<w::NSSlider, w::NSStepper>(view)) return Role::Kind::slider;
  if (const auto* field = as<w::NSTextField>(view)) return field->isEditable ? Role::Kind::textField : Role::Kind::text;
  if (isAny<w::NSTextView>(view)) return Role::Kind::textField;
  if (isAny<w::NSImageView>(view)) return Role::Kind::image;
  if (isAny<w::NSTableView, w::NSOutlineView, w::NSCollectionView>(view)) return Role::custom(view.className());
  if (isAny<w::NSTableRowView>(view)) return Role::Kind::listRow;
  if (isAny<w::NSTabView>(view)) return Role::Kind::tabBar;
  if (isAny<w::NSScrollView, w::NSStackView, w::NSClipView>(view)) return Role::Kind::container;
  if (isAny<w::NSBox, w::NSSplitView, w::NSVisualEffectView>(view)) return Role::Kind::container;
  if (isAny<w::NSProgressIndicator>(view)) return Role::custom("progressIndicator");
  if (typeid(view) == typeid(NSView)) return Role::Kind::container;
  return Role::custom(view.className());
}

std::vector<std::shared_ptr<NSView>> childViews(const NSView& view) {
  if (const auto* scroll = as<w::NSScrollView>(view)) {
    if (auto document = scroll->documentView()) return {document};
    return {};
  }
  if (isAny<w::NSTableView, w::NSOutlineView, w::NSCollectionView, w::NSButton, w::NSTextField, w::NSSlider,
            w::NSStepper, w::NSSwitch, w::NSProgressIndicator, w::NSSegmentedControl, w::NSComboBox, w::NSDatePicker,
            w::NSColorWell, w::NSPathControl, w::NSTokenField, w::NSSearchField, w::NSScroller, w::NSTableHeaderView,
            w::NSVisualEffectView>(view))
    return {};
  return view.subviews();
}

std::optional<std::string> text(const NSView& view) {
  std::string out;
  if (const auto* field = as<w::NSTextField>(view))
    out = field->stringValue();
  else if (const auto* button = as<w::NSButton>(view))
    out = button->title;
  else if (const auto* area = as<w::NSTextView>(view))
    out = area->string;
  else if (const auto* control = as<w::NSControl>(view))
    out = control->stringValue();
  if (out.empty()) return std::nullopt;
  return out;
}

Rect frame(const NSView& view, const NSView& root) { return topDown(view.convertRect(view.bounds(), &root), root); }

std::optional<Rect> alignmentFrame(const NSView& view, const NSView& root) {
  if (&view == &root || !as<w::NSControl>(view) || !view.isSystemProvided() || !view.superview()) return std::nullopt;
  platform::ui::Rect aligned = view.alignmentRectForFrame(view.frame());
  return topDown(view.superview()->convertRect(aligned, &root), root);
}

Attributes controlAttributes(const NSView& view) {
  Attributes out;
  if (as<w::NSScrollView>(view)) out.insert_or_assign(std::string(SemanticNode::scrollContainerKey), AttributeValue(true));
  if (const auto* toggle = as<w::NSSwitch>(view)) out.insert_or_assign(std::string("isOn"), AttributeValue(toggle->state() == w::NSControlStateValue::on));
  if (const auto* slider = as<w::NSSlider>(view)) out.insert_or_assign(std::string("sliderValue"), slider->doubleValue());
  if (const auto* button = as<w::NSButton>(view);
      button && (button->allowsMixedState || button->state() != w::NSControlStateValue::off))
    out.insert_or_assign(std::string("state"), double(int(button->state())));
  if (const auto* field = as<w::NSTextField>(view); field && field->isEditable) out.insert_or_assign(std::string("isEditable"), AttributeValue(true));
  if (const auto* control = as<w::NSControl>(view); control && !control->isEnabled()) out.insert_or_assign(std::string("isEnabled"), AttributeValue(false));
  return out;
}

bool isSystemRendered(const NSView& view) {
  std::string name = view.className();
  if (name.starts_with("NSHostingView") || as<w::NSControl>(view)) return false;
  if (!view.isSystemProvided()) return false;
  if (const auto* split = dynamic_cast<const w::NSSplitView*>(view.superview())) {
    const auto& arranged = split->arrangedSubviews();
    if (std::none_of(arranged.begin(), arranged.end(), [&](const auto& v) { return v.get() == &view; })) return true;
  }
  return name.starts_with("_");
}

std::string nodeID(const NSView& view, const std::string& path) {
  if (!view.identifier.empty()) return view.identifier;
  return "ak:" + path;
}

bool isVisible(const NSView& view) {
  if (view.isHidden() || view.alphaValue() <= 0) return false;
  if (!(view.bounds().width > 0) || !(view.bounds().height > 0)) return false;
  for (const NSView* v = view.superview(); v; v = v->superview())
    if (v->isHidden() || v->alphaValue() <= 0) return false;
  return true;
}

std::optional<NSAttributedString> measuringText(const NSView& view, const std::string& text) {
  auto withFont = [&](const std::optional<w::NSFont>& font) -> std::optional<NSAttributedString> {
    if (!font) return std::nullopt;
    return NSAttributedString{text, font};
  };
  if (const auto* field = as<w::NSTextField>(view)) {
    if (field->attributedStringValue.length() > 0) return field->attributedStringValue;
    return withFont(field->font);
  }
  if (const auto* area = as<w::NSTextView>(view)) return withFont(area->font);
  if (const auto* button = as<w::NSButton>(view)) {
    if (button->attributedTitle.length() > 0) return button->attributedTitle;
    return withFont(button->font);
  }
  if (const auto* control = as<w::NSControl>(view)) return withFont(control->font);
  return std::nullopt;
}

std::optional<TextMetrics> textMetrics(const NSView& view, const Role& role, const std::optional<std::string>& text) {
  Role::Kind kind = role.kind();
  if (!text || (kind != Role::Kind::text && kind != Role::Kind::button && kind != Role::Kind::textField))
    return std::nullopt;
  if (holdsLineBreak(*text)) return std::nullopt;
  std::optional<NSAttributedString> measuring = measuringText(view, *text);
  if (!measuring) return std::nullopt;
  w::TextMeasuring& measurer = view.textMeasuring();
  platform::ui::Rect single = measuring->boundingRect({kGreatestFinite, kGreatestFinite}, kMeasuringOptions, measurer);
  double lineHeight = single.height;
  if (!(lineHeight > 0) || !(single.width > 0)) return std::nullopt;
  double width = view.bounds().width;
  if (!(width > 0)) return std::nullopt;
  platform::ui::Rect wrapped = measuring->boundingRect({width, kGreatestFinite}, kMeasuringOptions, measurer);
  // std::round takes halves away from zero.
  auto ideal = std::max<std::int64_t>(1, std::int64_t(std::round(wrapped.height / lineHeight)));
  auto fit = std::max<std::int64_t>(1, std::int64_t(std::round(view.bounds().height / lineHeight)));
  if (const auto* field = as<w::NSTextField>(view); field && field->maximumNumberOfLines >= 1)
    fit = std::min<std::int64_t>(fit, field->maximumNumberOfLines);
  return TextMetrics{single.width, std::min(ideal, fit), ideal};
}

std::optional<platform::ui::Size> fittedSize(const NSView& view) {
  double w = view.frame().width, h = view.frame().height;
  if (w > 0 && h > 0) return std::nullopt;
  platform::ui::Size intrinsic = view.intrinsicContentSize();
  if (!std::isfinite(intrinsic.width) || !std::isfinite(intrinsic.height)) return std::nullopt;
  platform::ui::Size fitting = view.fittingSize();
  platform::ui::Size size{w > 0 ? w : fitting.width, h > 0 ? h : fitting.height};
  if (!std::isfinite(size.width) || !std::isfinite(size.height) || !(size.width > 0) || !(size.height > 0))
    return std::nullopt;
  return size;
}

}  // namespace quorbelui::appkit::view_reading
