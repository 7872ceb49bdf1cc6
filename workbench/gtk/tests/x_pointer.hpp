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

// What a window manager is told of a process's top-level window: its size
// and the smallest size it asks for (WM_NORMAL_HINTS).
struct SizeHints {
  int width = 0;
  int height = 0;
  int minimumWidth = 0;
  int minimumHeight = 0;
};

// The viewable window of `pid` anywhere in the window tree (a window manager
// puts it into a frame of its own); none until it is shown with a minimum size.
std::optional<SizeHints> sizeHintsOf(int pid);

// Whether a window manager announces itself on the root window.
bool windowManagerRuns();

}  // namespace quorbelui::workbench::gui_test
