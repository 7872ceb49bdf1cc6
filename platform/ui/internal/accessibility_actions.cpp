#include "platform/ui/internal/accessibility_actions.hpp"

#include <algorithm>

#include "platform/ui/accessibility_names.hpp"
#include "platform/ui/internal/accessibility_changes.hpp"
#include "platform/ui/internal/accessibility_projection.hpp"
#include "platform/ui/internal/scroll_layout.hpp"

namespace quorbelui::platform::ui {
namespace {

// The fraction of a slider's range that one increment moves it.
constexpr double kIncrementFraction = 0.1;

bool lists(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void stepSlider(const AccessibilityTraits& traits, double direction) {
  const double next = traits.value + direction * kIncrementFraction * (traits.maximum - traits.minimum);
  traits.setValue(std::clamp(next, traits.minimum, traits.maximum));
}

void showMenu(const HostCore& host, const ProjectedSource& source) {
  if (!host.interaction.showMenu || source.menu == nullptr) return;
  const Rect& frame = source.projected->frame;
  host.interaction.showMenu(*source.menu, {frame.midX(), frame.midY()});
}

const AccessibilityElement* deepestAt(const AccessibilityElement& element, Point point) {
  for (auto child = element.children.rbegin(); child != element.children.rend(); ++child) {
    if (child->frame.contains(point)) return deepestAt(*child, point);
  }
  return &element;
}

}  // namespace

AccessibilityResult actOnElement(HostCore& host, AccessibilityId element, const std::string& action) {
  // The host's own element has no actions and nothing settable.
  if (element == AccessibilityIds::hostId) return AccessibilityResult::unsupported;
  const AccessibilityProjection projection = projectAccessibility(host);
  const ProjectedSource* source = projection.find(element);
  if (source == nullptr || source->projected == nullptr) return AccessibilityResult::invalidElement;
  const AccessibilityElement& projected = *source->projected;
  if (!lists(projected.actions, action.c_str())) return AccessibilityResult::unsupported;
  if (!projected.enabled) return AccessibilityResult::disabled;
  const AccessibilityTraits* traits = source->element->accessibility();
  if (action == ax::showMenu) {
    showMenu(host, *source);
  } else if (action == ax::press) {
    const auto press = source->element->action;
    if (press) press();
  } else if (action == ax::increment || action == ax::decrement) {
    stepSlider(*traits, action == ax::increment ? 1 : -1);
  }
  // AXConfirm ends nothing in a field whose caret stays at the end; it is accepted as done.
  return AccessibilityResult::done;
}

AccessibilityResult writeElementValue(HostCore& host, AccessibilityId element, const AccessibilityValue& value) {
  if (element == AccessibilityIds::hostId) return AccessibilityResult::notSettable;
  const AccessibilityProjection projection = projectAccessibility(host);
  const ProjectedSource* source = projection.find(element);
  if (source == nullptr || source->projected == nullptr) return AccessibilityResult::invalidElement;
  if (!lists(source->projected->settable, ax::valueAttribute)) return AccessibilityResult::notSettable;
  if (!source->projected->enabled) return AccessibilityResult::disabled;
  const AccessibilityTraits& traits = *source->element->accessibility();
  if (traits.control == ControlKind::textField || traits.control == ControlKind::secureField) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) return AccessibilityResult::unsupported;
    traits.setText(*text);
    if (host.interaction.focused == element) host.interaction.selectsAll = false;
    return AccessibilityResult::done;
  }
  const auto* number = std::get_if<double>(&value);
  if (number == nullptr) return AccessibilityResult::unsupported;
  if (source->isScrollBar) {
    const ScrollPosition position = scrollPosition(*source->element);
    traits.setValue(position.scrollable * std::clamp(*number, 0.0, 1.0));
  } else {
    traits.setValue(std::clamp(*number, traits.minimum, traits.maximum));
  }
  return AccessibilityResult::done;
}

AccessibilityResult writeElementFocus(HostCore& host, AccessibilityId element) {
  if (element == AccessibilityIds::hostId) return AccessibilityResult::notSettable;
  const AccessibilityProjection projection = projectAccessibility(host);
  const ProjectedSource* source = projection.find(element);
  if (source == nullptr || source->projected == nullptr) return AccessibilityResult::invalidElement;
  if (!lists(source->projected->settable, ax::focusedAttribute)) return AccessibilityResult::notSettable;
  if (!source->projected->enabled) return AccessibilityResult::disabled;
  moveFocus(host, element);
  return AccessibilityResult::done;
}

std::optional<AccessibilityId> elementAtPoint(const HostCore& host, Point point) {
  const AccessibilityElement root = projectAccessibilityTree(host);
  if (!root.frame.contains(point)) return std::nullopt;
  return deepestAt(root, point)->id;
}

}  // namespace quorbelui::platform::ui
