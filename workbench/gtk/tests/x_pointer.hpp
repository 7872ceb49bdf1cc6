#pragma once
// Acting on another program's window on the test's X display as a user does:
// finding the shown top-level window of a process and clicking into it with
// the XTest extension. Kept apart from Xlib's headers, whose macros clash
// with the system's names.

#include <optional>

namespace quorbelui::workbench::gui_test {

// A window's bounds in root coordinates.
struct WindowBounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The shown top-level window whose _NET_WM_PID is `pid`, if there is one.
std::optional<WindowBounds> shownWindowOf(int pid);

// Moves the pointer to the root coordinates and clicks its first button.
void clickAt(int x, int y);

}  // namespace quorbelui::workbench::gui_test
