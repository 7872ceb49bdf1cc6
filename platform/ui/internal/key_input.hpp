#pragma once
// Key events on a laid-out host: they go to the focused element, else are
// dropped. Fields take text, select all and delete backwards; tab moves focus
// in element order; return confirms; space presses a button or toggle.

#include "platform/ui/input_event.hpp"
#include "platform/ui/internal/host_core.hpp"

namespace quorbelui::platform::ui {

// True when the focused element took the key; state changes apply at the next update.
bool handleKey(HostCore& host, const KeyEvent& event);

}  // namespace quorbelui::platform::ui
