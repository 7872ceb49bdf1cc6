#include "appkit/render/view_reading.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>


namespace quorbelui::appkit::view_reading {

namespace w = platform::widgets;

namespace {

constexpr double kGreatestFinite = std::numeric_limits<double>::max();
constexpr std::string_view kScrollContainer = SemanticNode::scrollContainerKey;
constexpr std::string_view kIsOn = "isOn";
constexpr std::string_view kSliderValue = "sliderValue";
constexpr std::string_view kState = "state";
constexpr std::string_view kIsEditable = "isEditable";
constexpr std::string_view kIsEnabled = "isEnabled";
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

// U+000A to U+000D, U+0085, U+2028 and U+2029, found in the UTF-8 bytes.
bool holdsLineBreak(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x0A && c <= 0x0D) return true;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) return true;
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
      return true;
  }
  return false;
}

}  // namespace

ClassFacts classFacts(const NSView& view) {
  using Kind = ClassFacts::Kind;
  ClassFacts facts;
  facts.className = view.className();
  facts.isSystemProvided = view.isSystemProvided();
  facts.isControl = isAny<w::NSControl>(view);
  facts.isLeaf = isAny<w::NSTableView, w::NSOutlineView, w::NSCollectionView, w::NSButton, w::NSTextField, w::NSSlider,
                       w::NSStepper, w::NSSwitch, w::NSProgressIndicator, w::NSSegmentedControl, w::NSComboBox,
                       w::NSDatePicker, w::NSColorWell, w::NSPathControl, w::NSTokenField, w::NSSearchField,
                       w::NSScroller, w::NSTableHeaderView, w::NSVisualEffectView>(view);
  // The first matching class wins, as in the role table.
  if (isAny<w::NSPopUpButton>(view)) facts.kind = Kind::popUpButton;
  else if (isAny<w::NSButton>(view)) facts.kind = Kind::button;
  else if (isAny<w::NSSwitch>(view)) facts.kind = Kind::toggle;
  else if (isAny<w::NSSlider>(view)) facts.kind = Kind::slider;
  else if (isAny<w::NSStepper>(view)) facts.kind = Kind::stepper;
  else if (isAny<w::NSTextField>(view)) facts.kind = Kind::textField;
  else if (isAny<w::NSTextView>(view)) facts.kind = Kind::textView;
  else if (isAny<w::NSImageView>(view)) facts.kind = Kind::image;
  else if (isAny<w::NSTableView, w::NSOutlineView, w::NSCollectionView>(view)) facts.kind = Kind::tableLike;
  else if (isAny<w::NSTableRowView>(view)) facts.kind = Kind::tableRow;
  else if (isAny<w::NSTabView>(view)) facts.kind = Kind::tabView;
  else if (isAny<w::NSScrollView>(view)) facts.kind = Kind::scrollView;
  else if (isAny<w::NSStackView, w::NSClipView, w::NSBox, w::NSSplitView, w::NSVisualEffectView>(view))
    facts.kind = Kind::container;
  else if (isAny<w::NSProgressIndicator>(view)) facts.kind = Kind::progressIndicator;
  else if (typeid(view) == typeid(NSView)) facts.kind = Kind::plainView;
  return facts;
}

const ClassFacts& ClassCache::of(const NSView& view) {
  auto [it, added] = facts_.try_emplace(std::type_index(typeid(view)));
  if (added) it->second = classFacts(view);
  return it->second;
}

Role role(const NSView& view, const ClassFacts& facts) {
  using Kind = ClassFacts::Kind;
  switch (facts.kind) {
    case Kind::popUpButton: return Role::Kind::menu;
    case Kind::button: {
      // A checkbox or radio button is a toggle, as the platform publishes it:
      // the tree printed here and the witnessed one then share its path.
      w::NSButtonType type = static_cast<const w::NSButton&>(view).buttonType;
      return type == w::NSButtonType::switchButton || type == w::NSButtonType::radio ? Role::Kind::toggle
                                                                                      : Role::Kind::button;
    }
    case Kind::toggle: return Role::Kind::toggle;
    case Kind::slider:
    case Kind::stepper: return Role::Kind::slider;
    case Kind::textField:
      return static_cast<const w::NSTextField&>(view).isEditable ? Role::Kind::textField : Role::Kind::text;
    case Kind::textView: return Role::Kind::textField;
    case Kind::image: return Role::Kind::image;
    case Kind::tableRow: return Role::Kind::listRow;
    case Kind::tabView: return Role::Kind::tabBar;
    case Kind::scrollView:
    case Kind::container:
    case Kind::plainView: return Role::Kind::container;
    case Kind::progressIndicator: return Role::custom("progressIndicator");
    case Kind::tableLike:
    case Kind::other: break;
  }
  return Role::custom(facts.className);
}

std::vector<NSView*> childViews(const NSView& view, const ClassFacts& facts) {
  if (facts.kind == ClassFacts::Kind::scrollView) {
    if (auto document = static_cast<const w::NSScrollView&>(view).documentView()) return {document.get()};
    return {};
  }
  if (facts.isLeaf) return {};
  std::vector<NSView*> out;
  out.reserve(view.subviews().size());
  for (const auto& child : view.subviews()) out.push_back(child.get());
  return out;
}

std::optional<std::string> text(const NSView& view, const ClassFacts& facts) {
  using Kind = ClassFacts::Kind;
  std::string out;
  if (facts.kind == Kind::textField)
    out = static_cast<const w::NSTextField&>(view).stringValue();
  else if (facts.kind == Kind::button || facts.kind == Kind::popUpButton)
    out = static_cast<const w::NSButton&>(view).title;
  else if (facts.kind == Kind::textView)
    out = static_cast<const w::NSTextView&>(view).string;
  else if (facts.isControl)
    out = static_cast<const w::NSControl&>(view).stringValue();
  if (out.empty()) return std::nullopt;
  return out;
}

Rect frame(const NSView& view, const NSView& root) { return topDown(view.convertRect(view.bounds(), &root), root); }

std::optional<Rect> alignmentFrame(const NSView& view, const ClassFacts& facts, const NSView& root) {
  if (&view == &root || !facts.isControl || !facts.isSystemProvided || !view.superview()) return std::nullopt;
  platform::ui::Rect aligned = view.alignmentRectForFrame(view.frame());
  return topDown(view.superview()->convertRect(aligned, &root), root);
}

Attributes controlAttributes(const NSView& view, const ClassFacts& facts) {
  using Kind = ClassFacts::Kind;
  Attributes out;
  if (facts.kind == Kind::scrollView) out.insert_or_assign(std::string(kScrollContainer), AttributeValue(true));
  if (facts.kind == Kind::toggle)
    out.insert_or_assign(std::string(kIsOn),
                         AttributeValue(static_cast<const w::NSSwitch&>(view).state() == w::NSControlStateValue::on));
  if (facts.kind == Kind::slider)
    out.insert_or_assign(std::string(kSliderValue), AttributeValue(static_cast<const w::NSSlider&>(view).doubleValue()));
  if (facts.kind == Kind::button || facts.kind == Kind::popUpButton) {
    const auto& button = static_cast<const w::NSButton&>(view);
    if (button.allowsMixedState || button.state() != w::NSControlStateValue::off)
      out.insert_or_assign(std::string(kState), AttributeValue(double(int(button.state()))));
  }
  if (facts.kind == Kind::textField && static_cast<const w::NSTextField&>(view).isEditable)
    out.insert_or_assign(std::string(kIsEditable), AttributeValue(true));
  if (facts.isControl && !static_cast<const w::NSControl&>(view).isEnabled())
    out.insert_or_assign(std::string(kIsEnabled), AttributeValue(false));
  return out;
}

bool isSystemRendered(const NSView& view, const ClassFacts& facts) {
  if (facts.className.starts_with("NSHostingView") || facts.isControl || !facts.isSystemProvided) return false;
  if (const auto* split = dynamic_cast<const w::NSSplitView*>(view.superview())) {
    const auto& arranged = split->arrangedSubviews();
    if (std::none_of(arranged.begin(), arranged.end(), [&](const auto& v) { return v.get() == &view; })) return true;
  }
  return facts.className.starts_with("_");
}

std::string nodeID(const NSView& view, const std::string& path) {
  if (!view.identifier.empty()) return view.identifier;
  std::string id;
  id.reserve(3 + path.size());
  return id.append("ak:").append(path);
}

bool isVisible(const NSView& view) {
  if (view.isHidden() || view.alphaValue() <= 0) return false;
  if (!(view.bounds().width > 0) || !(view.bounds().height > 0)) return false;
  for (const NSView* v = view.superview(); v; v = v->superview())
    if (v->isHidden() || v->alphaValue() <= 0) return false;
  return true;
}

std::optional<NSAttributedString> measuringText(const NSView& view, const ClassFacts& facts, const std::string& text) {
  using Kind = ClassFacts::Kind;
  auto withFont = [&](const std::optional<w::NSFont>& font) -> std::optional<NSAttributedString> {
    if (!font) return std::nullopt;
    return NSAttributedString{text, font};
  };
  if (facts.kind == Kind::textField) {
    const auto& field = static_cast<const w::NSTextField&>(view);
    if (field.attributedStringValue.length() > 0) return field.attributedStringValue;
    return withFont(field.font);
  }
  if (facts.kind == Kind::textView) return withFont(static_cast<const w::NSTextView&>(view).font);
  if (facts.kind == Kind::button || facts.kind == Kind::popUpButton) {
    const auto& button = static_cast<const w::NSButton&>(view);
    if (button.attributedTitle.length() > 0) return button.attributedTitle;
    return withFont(button.font);
  }
  if (facts.isControl) return withFont(static_cast<const w::NSControl&>(view).font);
  return std::nullopt;
}

std::optional<TextMetrics> textMetrics(const NSView& view, const ClassFacts& facts, const Role& role,
                                       const std::optional<std::string>& text) {
  Role::Kind kind = role.kind();
  // A button class measures its title whatever its role.
  bool measured = kind == Role::Kind::text || kind == Role::Kind::button || kind == Role::Kind::textField ||
                  facts.kind == ClassFacts::Kind::button;
  if (!text || !measured) return std::nullopt;
  if (holdsLineBreak(*text)) return std::nullopt;
  std::optional<NSAttributedString> measuring = measuringText(view, facts, *text);
  if (!measuring) return std::nullopt;
  w::TextMeasuring& measurer = view.textMeasuring();
  platform::ui::Rect single = measuring->boundingRect({kGreatestFinite, kGreatestFinite}, kMeasuringOptions, measurer);
  double lineHeight = single.height;
  if (!(lineHeight > 0) || !(single.width > 0)) return std::nullopt;
  double width = view.bounds().width;
  if (!(width > 0)) return std::nullopt;
  // A line that fits the width wraps to itself.
  double wrappedHeight = single.width <= width
                             ? single.height
                             : measuring->boundingRect({width, kGreatestFinite}, kMeasuringOptions, measurer).height;
  // std::round takes halves away from zero.
  auto ideal = std::max<std::int64_t>(1, std::int64_t(std::round(wrappedHeight / lineHeight)));
  auto fit = std::max<std::int64_t>(1, std::int64_t(std::round(view.bounds().height / lineHeight)));
  if (facts.kind == ClassFacts::Kind::textField) {
    int maximum = static_cast<const w::NSTextField&>(view).maximumNumberOfLines;
    if (maximum >= 1) fit = std::min<std::int64_t>(fit, maximum);
  }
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
