#pragma once
// The interaction state a host keeps over time: keyboard focus and selection,
// the control under a pressed button, the hover views under the pointer, the
// host's handlers, and the values last reported, so that a change is
// reported once.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/accessibility_element.hpp"
#include "platform/ui/context_menu.hpp"
#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::ui {

using AccessibilityHandler = std::function<void(const AccessibilityNotification&)>;
using ContextMenuHandler = std::function<void(const std::vector<ContextMenuItem>&, Point)>;

struct Interaction {
  std::optional<AccessibilityId> focused;
  // The focused field's whole text is selected; typing replaces it.
  bool selectsAll = false;
  // The control a left button went down on.
  std::optional<AccessibilityId> pressed;
  std::set<AccessibilityId> hovered;

  AccessibilityHandler notify;
  ContextMenuHandler showMenu;
  // What each valued element showed at the last report; a secure field's
  // entry is its text, kept here and never reported.
  std::unordered_map<AccessibilityId, AccessibilityValue> reportedValues;
};

}  // namespace quorbelui::platform::ui
