#pragma once
// The windows of every application on the bus, merged front to back (higher
// layers first, then the latest stamp), with hit tests, the frontmost
// application and window captures. A scan reads at most 256 sockets; one that
// is not served by the pid it is named for, or not by our user, is left out.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/client/ax_element_source.hpp"
#include "platform/accessibility/client/bus_client.hpp"
#include "platform/ui/raster.hpp"

namespace quorbelui::platform::accessibility {

struct ListedWindow {
  long pid = 0;
  std::string ownerName;
  BusWindow window;
  friend bool operator==(const ListedWindow&, const ListedWindow&) = default;
};

// A capture: w x h premultiplied RGBA pixels of the title bar and content.
struct WindowCapture {
  ui::RgbaRaster pixels;
  // Pixels a point: the width in pixels over the window's width in points.
  double scale = 1;
};

class WindowServer {
 public:
  explicit WindowServer(std::filesystem::path folder, BusTimeouts timeouts = {})
      : folder_(std::move(folder)), timeouts_(timeouts) {}

  // The pids whose sockets lie in the folder (at most 256), in pid order.
  std::vector<long> servedPids() const;
  std::vector<ListedWindow> windows() const;
  std::vector<ListedWindow> windows(long pid) const;
  // The bounds of the pid's window with that number; no other application is asked.
  std::optional<ui::Rect> frame(long pid, std::int64_t number) const;
  // The front-most window of the pid (of any pid when none) that holds the global point.
  std::optional<ListedWindow> windowAt(ui::Point point, std::optional<long> pid = std::nullopt) const;
  // The pid the session names frontmost, while it lives.
  std::optional<long> frontmostPid() const;
  AxResult<WindowCapture> capture(long pid, std::int64_t number) const;

 private:
  std::filesystem::path folder_;
  BusTimeouts timeouts_;
};

}  // namespace quorbelui::platform::accessibility
