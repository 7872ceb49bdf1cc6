#include "witness/capture/window_info.hpp"

#include <cmath>
#include <limits>

namespace quorbelui::witness {

std::vector<WindowInfo> onScreenWindows(long pid, const std::vector<platform::accessibility::ListedWindow>& listed) {
  std::vector<WindowInfo> out;
  for (const platform::accessibility::ListedWindow& entry : listed) {
    const platform::accessibility::BusWindow& window = entry.window;
    if (entry.pid != pid || window.layer != 0 || !window.onScreen) continue;
    if (window.number < 0 || window.number > std::numeric_limits<std::uint32_t>::max()) continue;
    WindowInfo info;
    info.windowID = static_cast<std::uint32_t>(window.number);
    info.x = window.bounds.x;
    info.y = window.bounds.y;
    info.width = std::fabs(window.bounds.width);
    info.height = std::fabs(window.bounds.height);
    if (window.bounds.width < 0) info.x += window.bounds.width;
    if (window.bounds.height < 0) info.y += window.bounds.height;
    if (!window.title.empty()) info.title = window.title;
    info.ownerPID = entry.pid;
    out.push_back(std::move(info));
  }
  return out;
}

void writeJson(foundation::JsonWriter& out, const WindowInfo& window) {
  out.beginObject();
  out.key("height");
  out.number(window.height);
  if (window.title) {
    out.key("title");
    out.string(*window.title);
  }
  out.key("width");
  out.number(window.width);
  out.key("windowID");
  out.integer(window.windowID);
  out.key("x");
  out.number(window.x);
  out.key("y");
  out.number(window.y);
  out.endObject();
}

}  // namespace quorbelui::witness
