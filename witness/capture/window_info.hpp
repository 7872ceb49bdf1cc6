#pragma once
// One on-screen window of a process as the window list reports it, and the
// filter that picks a process's capturable windows from the list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/client/window_server.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::witness {

struct WindowInfo {
  std::uint32_t windowID = 0;
  // Global points, top-left origin; width and height never negative.
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::optional<std::string> title;
  // The process that owns the window; the bus asks it for the pixels. Not in the JSON.
  long ownerPID = 0;

  friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

// The listed windows of `pid` on layer 0 and on screen, in the list's order
// (front to back); a number that is not an unsigned 32-bit value drops its
// window, an empty title is absent.
std::vector<WindowInfo> onScreenWindows(long pid, const std::vector<platform::accessibility::ListedWindow>& listed);

// {"height", "title", "width", "windowID", "x", "y"}, the title left out when absent.
void writeJson(foundation::JsonWriter& out, const WindowInfo& window);

}  // namespace quorbelui::witness
