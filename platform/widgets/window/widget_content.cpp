#include "platform/widgets/window/widget_content.hpp"

#include "platform/ui/accessibility_names.hpp"
#include "platform/widgets/containers/scroll_view.hpp"
#include "platform/widgets/controls/leaf_controls.hpp"
#include "platform/widgets/controls/ns_button.hpp"
#include "platform/widgets/controls/value_controls.hpp"
#include "platform/widgets/view/ns_hosting_view.hpp"
#include "platform/widgets/window/widget_roles.hpp"

namespace quorbelui::platform::widgets {

namespace {

using Result = ui::AccessibilityResult;

bool takesText(const NSView& view) {
  if (const auto* field = dynamic_cast<const NSTextField*>(&view)) return field->isEditable;
  if (const auto* text = dynamic_cast<const NSTextView*>(&view)) return text->isEditable;
  return false;
}

bool isEnabled(const NSView& view) {
  const auto* control = dynamic_cast<const NSControl*>(&view);
  return !control || control->isEnabled();
}

// The views the bus shows under a view: a scroll view's document alone, else the shown subviews.
std::vector<std::shared_ptr<NSView>> shownChildren(const NSView& view) {
  if (const auto* scroll = dynamic_cast<const NSScrollView*>(&view)) {
    auto document = scroll->documentView();
    if (document && !document->isHidden()) return {document};
    return {};
  }
  std::vector<std::shared_ptr<NSView>> out;
  for (const auto& child : view.subviews())
    if (!child->isHidden()) out.push_back(child);
  return out;
}

void appendText(NSView& view, const std::string& text) {
  if (auto* field = dynamic_cast<NSTextField*>(&view)) field->setStringValue(field->stringValue() + text);
  if (auto* area = dynamic_cast<NSTextView*>(&view)) area->string += text;
}

}  // namespace

WidgetContent::WidgetContent(std::shared_ptr<NSView> root) : root_(std::move(root)) {}

ui::HostingView* WidgetContent::hosted() const {
  auto* hosting = dynamic_cast<NSHostingView*>(root_.get());
  return hosting ? &hosting->host() : nullptr;
}

void WidgetContent::setSize(ui::Size size) {
  root_->setFrame({{0, 0}, size});
  dirty_ = true;
}

bool WidgetContent::hasPendingUpdates() const {
  if (ui::HostingView* host = hosted()) return dirty_ || host->hasPendingUpdates();
  return dirty_;
}

void WidgetContent::update() {
  root_->layoutSubtreeIfNeeded();
  if (ui::HostingView* host = hosted()) host->layoutSubtreeIfNeeded();
  dirty_ = false;
  std::vector<ui::AccessibilityNotification> delivered;
  delivered.swap(pending_);
  if (notify_)
    for (const auto& notification : delivered) notify_(notification);
}

ui::AccessibilityId WidgetContent::idOf(const NSView& view) {
  auto it = ids_.find(&view);
  if (it != ids_.end() && !it->second.first.expired()) return it->second.second;
  // A view that died leaves its address to another: the new one gets a new id.
  ui::AccessibilityId id = nextId_++;
  ids_[&view] = {std::const_pointer_cast<NSView>(view.shared_from_this()), id};
  return id;
}

NSView* WidgetContent::viewWithId(ui::AccessibilityId id) const {
  for (const auto& [view, entry] : ids_) {
    if (entry.second != id) continue;
    auto alive = entry.first.lock();
    return alive && alive->isDescendantOf(*root_) ? alive.get() : nullptr;
  }
  return nullptr;
}

ui::AccessibilityElement WidgetContent::element(NSView& view) {
  ui::AccessibilityElement e;
  e.id = idOf(view);
  e.role = accessibilityRole(view);
  if (!view.identifier.empty()) e.identifier = view.identifier;
  Rect inRoot = view.convertRect(view.bounds(), root_.get());
  Rect b = root_->bounds();
  e.frame = root_->isFlipped() ? inRoot : Rect(inRoot.x, b.maxY() - inRoot.maxY() + b.y, inRoot.width, inRoot.height);
  e.enabled = isEnabled(view);
  e.focused = &view == focused_;
  if (auto* button = dynamic_cast<NSButton*>(&view)) {
    if (dynamic_cast<NSPopUpButton*>(&view)) {
      e.value = button->title;
    } else {
      e.title = button->title;
      if (e.role != "AXButton") e.value = double(int(button->state()));
    }
    e.actions = {ui::ax::press};
    if (e.role != "AXButton" && e.role != "AXPopUpButton") e.settable = {ui::ax::valueAttribute};
  } else if (auto* toggle = dynamic_cast<NSSwitch*>(&view)) {
    e.subrole = ui::ax::switchSubrole;
    e.value = toggle->doubleValue();
    e.actions = {ui::ax::press};
    e.settable = {ui::ax::valueAttribute};
  } else if (auto* range = dynamic_cast<NSRangeControl*>(&view)) {
    e.value = range->doubleValue();
    e.minValue = range->minValue;
    e.maxValue = range->maxValue;
    e.actions = {ui::ax::increment, ui::ax::decrement};
    e.settable = {ui::ax::valueAttribute};
  } else if (auto* field = dynamic_cast<NSTextField*>(&view)) {
    e.value = field->stringValue();
    if (field->isEditable) {
      if (!field->placeholderString.empty()) e.description = field->placeholderString;
      e.settable = {ui::ax::valueAttribute, ui::ax::focusedAttribute};
    }
  } else if (auto* area = dynamic_cast<NSTextView*>(&view)) {
    e.value = area->string;
    if (area->isEditable) e.settable = {ui::ax::valueAttribute, ui::ax::focusedAttribute};
  } else if (auto* image = dynamic_cast<NSImageView*>(&view)) {
    if (!image->accessibilityDescription.empty()) e.description = image->accessibilityDescription;
  } else if (auto* control = dynamic_cast<NSControl*>(&view); control && !control->stringValue().empty()) {
    e.value = control->stringValue();
  }
  e.roleDescription = ui::ax::roleDescription(e.role, e.subrole);
  for (const auto& child : shownChildren(view)) e.children.push_back(element(*child));
  return e;
}

ui::AccessibilityElement WidgetContent::accessibilityTree() {
  if (ui::HostingView* host = hosted()) return host->accessibilityTree();
  root_->layoutSubtreeIfNeeded();
  return element(*root_);
}

void WidgetContent::changed(NSView& view) {
  dirty_ = true;
  pending_.push_back({ui::AccessibilityNotification::Kind::valueChanged, idOf(view)});
}

void WidgetContent::focus(NSView* view) {
  if (view == focused_) return;
  focused_ = view;
  dirty_ = true;
  pending_.push_back({ui::AccessibilityNotification::Kind::focusChanged,
                      view ? std::optional(idOf(*view)) : std::nullopt});
}

Result WidgetContent::perform(ui::AccessibilityId id, const std::string& action) {
  if (ui::HostingView* host = hosted()) return host->performAccessibilityAction(id, action);
  NSView* view = viewWithId(id);
  if (!view) return Result::invalidElement;
  bool press = action == ui::ax::press;
  bool step = action == ui::ax::increment || action == ui::ax::decrement;
  auto* button = dynamic_cast<NSButton*>(view);
  auto* toggle = dynamic_cast<NSSwitch*>(view);
  auto* range = dynamic_cast<NSRangeControl*>(view);
  if (!(press && (button || toggle)) && !(step && range)) return Result::unsupported;
  if (!isEnabled(*view)) return Result::disabled;
  if (button) button->performClick();
  if (toggle) toggle->performClick();
  if (range) range->step(action == ui::ax::increment ? 1 : -1);
  changed(*view);
  return Result::done;
}

Result WidgetContent::setValue(ui::AccessibilityId id, const ui::AccessibilityValue& value) {
  if (ui::HostingView* host = hosted()) return host->setAccessibilityValue(id, value);
  NSView* view = viewWithId(id);
  if (!view) return Result::invalidElement;
  if (!isEnabled(*view)) return Result::disabled;
  const std::string* text = std::get_if<std::string>(&value);
  const double* number = std::get_if<double>(&value);
  auto* field = dynamic_cast<NSTextField*>(view);
  auto* area = dynamic_cast<NSTextView*>(view);
  auto* control = dynamic_cast<NSControl*>(view);
  bool numeric = dynamic_cast<NSRangeControl*>(view) || dynamic_cast<NSSwitch*>(view) ||
                 (dynamic_cast<NSButton*>(view) && accessibilityRole(*view) != "AXButton" &&
                  accessibilityRole(*view) != "AXPopUpButton");
  if (text && field && field->isEditable) {
    field->setStringValue(*text);
  } else if (text && area && area->isEditable) {
    area->string = *text;
  } else if (number && numeric) {
    control->setDoubleValue(*number);
    control->sendAction();
  } else {
    return Result::notSettable;
  }
  changed(*view);
  return Result::done;
}

Result WidgetContent::setFocus(ui::AccessibilityId id) {
  if (ui::HostingView* host = hosted()) return host->setAccessibilityFocus(id);
  NSView* view = viewWithId(id);
  if (!view) return Result::invalidElement;
  if (!takesText(*view)) return Result::notSettable;
  focus(view);
  return Result::done;
}

NSView* WidgetContent::viewAt(ui::Point point) const {
  // The root's superview space is the unflipped base of the hierarchy.
  Point base{root_->frame().x + point.x, root_->frame().y + root_->frame().height - point.y};
  NSView* hit = root_->hitTest(base);
  while (hit && (dynamic_cast<NSClipView*>(hit) || dynamic_cast<NSScroller*>(hit))) hit = hit->superview();
  return hit;
}

std::optional<ui::AccessibilityId> WidgetContent::elementAt(ui::Point point) {
  if (ui::HostingView* host = hosted()) return host->accessibilityElementAt(point);
  root_->layoutSubtreeIfNeeded();
  NSView* view = viewAt(point);
  if (!view) return std::nullopt;
  return idOf(*view);
}

std::optional<ui::AccessibilityId> WidgetContent::focusedElement() const {
  if (ui::HostingView* host = hosted()) return host->focusedAccessibilityElement();
  if (!focused_) return std::nullopt;
  auto it = ids_.find(focused_);
  return it == ids_.end() ? std::nullopt : std::optional(it->second.second);
}

bool WidgetContent::handle(const ui::InputEvent& event) {
  if (ui::HostingView* host = hosted()) return host->handle(event);
  root_->layoutSubtreeIfNeeded();
  if (const auto* key = std::get_if<ui::KeyEvent>(&event)) {
    if (!focused_ || !key->text || !isEnabled(*focused_)) return false;
    appendText(*focused_, *key->text);
    changed(*focused_);
    return true;
  }
  const auto& mouse = std::get<ui::MouseEvent>(event);
  NSView* view = viewAt(mouse.point);
  if (mouse.kind == ui::MouseEvent::Kind::leftDown) {
    pressed_ = view;
    if (view && takesText(*view)) focus(view);
    return view != nullptr;
  }
  if (mouse.kind != ui::MouseEvent::Kind::leftUp) return false;
  NSView* clicked = view == pressed_ ? view : nullptr;
  pressed_ = nullptr;
  if (!clicked || !isEnabled(*clicked)) return false;
  if (auto* button = dynamic_cast<NSButton*>(clicked)) {
    button->performClick();
  } else if (auto* toggle = dynamic_cast<NSSwitch*>(clicked)) {
    toggle->performClick();
  } else if (auto* slider = dynamic_cast<NSSlider*>(clicked)) {
    Rect frame = clicked->convertRect(clicked->bounds(), nullptr);
    slider->setDoubleValue(slider->valueAt(root_->frame().x + mouse.point.x - frame.x));
    slider->sendAction();
  } else {
    return takesText(*clicked);
  }
  changed(*clicked);
  return true;
}

ui::RgbaRaster WidgetContent::draw(double scale) {
  root_->layoutSubtreeIfNeeded();
  return root_->cacheDisplay(root_->bounds(), scale);
}

void WidgetContent::setNotificationHandler(std::function<void(const ui::AccessibilityNotification&)> handler) {
  notify_ = std::move(handler);
}

}  // namespace quorbelui::platform::widgets
