#include "platform/ui/internal/key_input.hpp"

#include <algorithm>

#include "platform/ui/accessibility_names.hpp"
#include "platform/ui/internal/accessibility_actions.hpp"
#include "platform/ui/internal/accessibility_changes.hpp"
#include "platform/ui/internal/accessibility_projection.hpp"
#include "platform/ui/internal/text_editing.hpp"
#include "platform/ui/key_codes.hpp"

namespace quorbelui::platform::ui {
namespace {

bool isFocusable(const AccessibilityElement& element) {
  return element.enabled &&
         std::find(element.settable.begin(), element.settable.end(), ax::focusedAttribute) != element.settable.end();
}

// The next focusable element after `current` in element order, wrapping around.
std::optional<AccessibilityId> nextFocus(const AccessibilityProjection& projection, AccessibilityId current) {
  const auto& order = projection.order;
  const auto at = std::find(order.begin(), order.end(), current);
  const std::size_t start = at == order.end() ? 0 : std::size_t(at - order.begin()) + 1;
  for (std::size_t step = 0; step < order.size(); ++step) {
    const AccessibilityId candidate = order[(start + step) % order.size()];
    if (isFocusable(*projection.find(candidate)->projected)) return candidate;
  }
  return std::nullopt;
}

void edit(HostCore& host, const AccessibilityTraits& traits, std::string text) {
  host.interaction.selectsAll = false;
  traits.setText(std::move(text));
}

}  // namespace

bool handleKey(HostCore& host, const KeyEvent& event) {
  if (!host.interaction.focused) return false;
  const AccessibilityId focused = *host.interaction.focused;
  const AccessibilityProjection projection = projectAccessibility(host);
  const ProjectedSource* source = projection.find(focused);
  if (source == nullptr || source->projected == nullptr || !source->projected->enabled) return false;
  const AccessibilityTraits& traits = *source->element->accessibility();
  const bool isField = traits.control == ControlKind::textField || traits.control == ControlKind::secureField;

  if ((event.modifierFlags & (ModifierFlag::command | ModifierFlag::control)) != 0) {
    if (event.keyCode != KeyCode::a || !isField) return false;
    host.interaction.selectsAll = true;
    return true;
  }
  switch (event.keyCode) {
    case KeyCode::tab: {
      const auto next = nextFocus(projection, focused);
      if (next) moveFocus(host, next);
      return next.has_value();
    }
    case KeyCode::returnKey: return actOnElement(host, focused, ax::confirm) == AccessibilityResult::done;
    case KeyCode::backspace:
      if (!isField) return false;
      edit(host, traits, deletingBackward(traits.text(), host.interaction.selectsAll));
      return true;
    case KeyCode::space:
      if (traits.control == ControlKind::button || traits.control == ControlKind::toggle)
        return actOnElement(host, focused, ax::press) == AccessibilityResult::done;
      break;
    default: break;
  }
  if (!isField) return false;
  const auto characters =
      event.text ? event.text : usLayoutCharacter(event.keyCode, (event.modifierFlags & ModifierFlag::shift) != 0);
  const std::string typed = characters ? typeableText(*characters) : std::string();
  if (typed.empty()) return false;
  edit(host, traits, insertingText(traits.text(), typed, host.interaction.selectsAll));
  return true;
}

}  // namespace quorbelui::platform::ui
