#pragma once
// What the acceptance run reads of the system besides focus and pointer: its
// uptime and its reduce-motion setting. GTK thread only; neither fails.

namespace quorbelui::workbench::desktop_state {

// Seconds since the system started (/proc/uptime); 0 when unreadable.
double uptimeSeconds();
// True when the desktop asks for reduced motion: "gtk-enable-animations" is off.
bool reducedMotion();

}  // namespace quorbelui::workbench::desktop_state
