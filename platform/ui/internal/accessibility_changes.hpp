#pragma once
// Focus changes and the reports of changed values and focus, each once.

#include <optional>

#include "platform/ui/internal/host_core.hpp"

namespace quorbelui::platform::ui {

// Moves keyboard focus to `element` (none: nowhere), ending any selection;
// a change is reported to the host's handler.
void moveFocus(HostCore& host, std::optional<AccessibilityId> element);

// Compares the laid-out values with those last recorded and reports each
// element whose value changed, and focus on an element that is gone. Without
// `announce` it only records (the baseline of a new handler).
void reportAccessibilityChanges(HostCore& host, bool announce = true);

}  // namespace quorbelui::platform::ui
