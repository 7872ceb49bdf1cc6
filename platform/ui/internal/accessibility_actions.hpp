#pragma once
// Acting on a host's accessibility elements by id: named actions, value and
// focus writes, and the element at a point. The host is laid out before and
// updated after by the caller.

#include <optional>
#include <string>

#include "platform/ui/internal/host_core.hpp"

namespace quorbelui::platform::ui {

AccessibilityResult actOnElement(HostCore& host, AccessibilityId element, const std::string& action);
AccessibilityResult writeElementValue(HostCore& host, AccessibilityId element, const AccessibilityValue& value);
AccessibilityResult writeElementFocus(HostCore& host, AccessibilityId element);
// The deepest element whose frame holds the point, the last drawn first; the
// host's own element when no other does; none outside the host's bounds.
std::optional<AccessibilityId> elementAtPoint(const HostCore& host, Point point);

}  // namespace quorbelui::platform::ui
