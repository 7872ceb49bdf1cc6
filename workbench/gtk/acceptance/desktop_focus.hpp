#pragma once
// Who has the desktop's focus and where its pointer is, as the X server
// reports them: the process of the active window and the pointer position
// with the origin at the lower left of the primary monitor. GTK thread only.

#include <cstdint>
#include <optional>

namespace quorbelui::workbench {

struct ScreenPoint {
  double x = 0;
  double y = 0;
};

// The _NET_WM_PID of the window named by _NET_ACTIVE_WINDOW; none when
// there is no active window or it names no process.
std::optional<std::int32_t> frontmostProcess();
// The pointer in points, y growing upwards from the primary monitor's bottom.
ScreenPoint pointerLocation();

}  // namespace quorbelui::workbench
