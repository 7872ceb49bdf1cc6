#include "platform/ui/internal/accessibility_changes.hpp"

#include <vector>

#include "platform/ui/internal/accessibility_projection.hpp"

namespace quorbelui::platform::ui {
namespace {

using Kind = AccessibilityNotification::Kind;

// What is compared for an element: its projected value, or a secure field's text,
// which changes where its bullets may not.
std::optional<AccessibilityValue> comparedValue(const ProjectedSource& source) {
  const AccessibilityTraits* traits = source.element->accessibility();
  if (!source.isScrollBar && traits != nullptr && traits->control == ControlKind::secureField && traits->text) {
    return traits->text();
  }
  return source.projected != nullptr ? source.projected->value : std::nullopt;
}

}  // namespace

void moveFocus(HostCore& host, std::optional<AccessibilityId> element) {
  Interaction& interaction = host.interaction;
  interaction.selectsAll = false;
  if (interaction.focused == element) return;
  interaction.focused = element;
  if (interaction.notify) interaction.notify({Kind::focusChanged, element});
}

void reportAccessibilityChanges(HostCore& host, bool announce) {
  Interaction& interaction = host.interaction;
  const AccessibilityProjection projection = projectAccessibility(host);
  std::vector<AccessibilityNotification> notifications;
  if (interaction.focused && projection.find(*interaction.focused) == nullptr) {
    interaction.focused.reset();
    interaction.selectsAll = false;
    notifications.push_back({Kind::focusChanged, std::nullopt});
  }
  std::unordered_map<AccessibilityId, AccessibilityValue> values;
  for (const AccessibilityId id : projection.order) {
    const auto value = comparedValue(*projection.find(id));
    if (!value) continue;
    auto previous = interaction.reportedValues.find(id);
    if (previous != interaction.reportedValues.end() && previous->second != *value)
      notifications.push_back({Kind::valueChanged, id});
    values.emplace(id, *value);
  }
  interaction.reportedValues = std::move(values);
  if (!announce || !interaction.notify) return;
  const AccessibilityHandler notify = interaction.notify;
  for (const auto& notification : notifications) notify(notification);
}

}  // namespace quorbelui::platform::ui
