#pragma once
// What the acceptance run reads of the desktop around it: the pointer, the
// system's uptime and reduce-motion setting, the focused application's
// process, the operating system and WebKit versions. GTK thread only (after
// gtk_init); none of these fails.

#include <cstdint>
#include <string>

namespace quorbelui::workbench::desktop_state {

struct Point {
  double x = 0;
  double y = 0;
};

// The pointer in points, origin at the lower left of the primary monitor;
// (0, 0) without an X display.
Point cursor();
// Seconds since the system started (/proc/uptime); 0 when unreadable.
double uptimeSeconds();
// True when the desktop asks for reduced motion: "gtk-enable-animations" is off.
bool reducedMotion();
// The process of the active window (_NET_ACTIVE_WINDOW, then _NET_WM_PID);
// -1 when there is none or it names none.
std::int32_t frontmostPid();
// uname(2): system name, release and version, separated by spaces.
std::string operatingSystemVersion();
// The WebKit library's "major.minor.micro".
std::string webKitVersion();

}  // namespace quorbelui::workbench::desktop_state
