#include "platform/ui/internal/pointer_input.hpp"

#include <set>

#include "platform/ui/internal/accessibility_changes.hpp"
#include "platform/ui/internal/leaf_elements.hpp"
#include "platform/ui/internal/renderer.hpp"
#include "platform/ui/internal/scroll_layout.hpp"

namespace quorbelui::platform::ui {
namespace {

ControlKind controlOf(const Element& element) {
  const AccessibilityTraits* traits = element.accessibility();
  return traits != nullptr ? traits->control : ControlKind::none;
}

// Controls that a left button acts on.
bool isClickable(const Element& element) {
  const ControlKind control = controlOf(element);
  return control != ControlKind::none && control != ControlKind::scrollView;
}

bool isEnabled(const Element& element) { return element.environment[Env::isEnabled]; }

const Element* find(const Element& element, AccessibilityId id) {
  if (element.accessibilityId == id) return &element;
  for (const auto& child : element.children) {
    if (const Element* found = find(*child, id)) return found;
  }
  return nullptr;
}

void slide(const Element& element, double x) {
  const auto* slider = dynamic_cast<const SliderElement*>(&element);
  const AccessibilityTraits& traits = *element.accessibility();
  traits.setValue(traits.minimum + slider->fractionAt(x) * (traits.maximum - traits.minimum));
}

bool leftDown(HostCore& host, Point point) {
  host.interaction.pressed.reset();
  const Element* target = hitTest(*host.root, point, host.now(), isClickable);
  if (target == nullptr || !isEnabled(*target)) return false;
  host.interaction.pressed = target->accessibilityId;
  const ControlKind control = controlOf(*target);
  if (control == ControlKind::textField || control == ControlKind::secureField)
    moveFocus(host, target->accessibilityId);
  if (control == ControlKind::slider) slide(*target, point.x);
  return true;
}

bool leftDragged(HostCore& host, Point point) {
  if (!host.interaction.pressed) return false;
  const Element* pressed = find(*host.root, *host.interaction.pressed);
  if (pressed == nullptr || controlOf(*pressed) != ControlKind::slider) return false;
  slide(*pressed, point.x);
  return true;
}

bool leftUp(HostCore& host, Point point) {
  const auto pressed = host.interaction.pressed;
  host.interaction.pressed.reset();
  const Element* target = hitTest(*host.root, point, host.now(), isClickable);
  if (!pressed || target == nullptr || target->accessibilityId != *pressed || !target->action)
    return pressed.has_value();
  const auto action = target->action;
  action();
  return true;
}

bool rightDown(HostCore& host, Point point) {
  const Element* target = hitTest(*host.root, point, host.now(), [](const Element& element) {
    return element.accessibility() != nullptr && !element.accessibility()->contextMenu.empty();
  });
  if (target == nullptr) return false;
  if (host.interaction.showMenu) host.interaction.showMenu(target->accessibility()->contextMenu, point);
  return true;
}

bool moved(HostCore& host, Point point) {
  std::vector<const Element*> under;
  elementsAt(
      *host.root, point, host.now(),
      [](const Element& element) { return element.accessibility() != nullptr && element.accessibility()->onHover; },
      under);
  std::set<AccessibilityId> now;
  for (const Element* element : under) now.insert(element->accessibilityId);
  std::vector<std::pair<std::function<void(bool)>, bool>> calls;
  for (const Element* element : under) {
    if (host.interaction.hovered.count(element->accessibilityId) == 0)
      calls.emplace_back(element->accessibility()->onHover, true);
  }
  std::vector<const Element*> left;
  for (const AccessibilityId id : host.interaction.hovered) {
    if (now.count(id) != 0) continue;
    // A view that left the tree is not told; one that is still there but not under the pointer is.
    if (const Element* element = find(*host.root, id);
        element != nullptr && element->accessibility() != nullptr && element->accessibility()->onHover) {
      calls.emplace_back(element->accessibility()->onHover, false);
    }
  }
  host.interaction.hovered = std::move(now);
  for (auto& [call, inside] : calls) call(inside);
  return !calls.empty();
}

bool scrolled(HostCore& host, const MouseEvent& event) {
  const Element* target = hitTest(*host.root, event.point, host.now(),
                                  [](const Element& element) { return controlOf(element) == ControlKind::scrollView; });
  if (target == nullptr || !isEnabled(*target)) return false;
  const ScrollPosition position = scrollPosition(*target);
  const double next = position.clamped(position.offset - event.scrollDeltaY);
  if (next != position.offset) target->accessibility()->setValue(next);
  return true;
}

}  // namespace

bool handleMouse(HostCore& host, const MouseEvent& event) {
  if (!host.root) return false;
  switch (event.kind) {
    case MouseEvent::Kind::leftDown: return leftDown(host, event.point);
    case MouseEvent::Kind::leftDragged: return leftDragged(host, event.point);
    case MouseEvent::Kind::leftUp: return leftUp(host, event.point);
    case MouseEvent::Kind::rightDown: return rightDown(host, event.point);
    case MouseEvent::Kind::rightUp: return false;
    case MouseEvent::Kind::moved: return moved(host, event.point);
    case MouseEvent::Kind::scroll: return scrolled(host, event);
  }
  return false;
}

}  // namespace quorbelui::platform::ui
