#pragma once
// Mouse events on a laid-out host: clicks on controls, focus by click, slider
// drags, hover, context menus and scrolling.

#include "platform/ui/input_event.hpp"
#include "platform/ui/internal/host_core.hpp"

namespace quorbelui::platform::ui {

// True when the event reached a view; state changes apply at the next update.
bool handleMouse(HostCore& host, const MouseEvent& event);

}  // namespace quorbelui::platform::ui
