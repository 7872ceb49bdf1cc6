#pragma once
// Posts mouse and keyboard input to one application over the bus. Mouse
// input carries a global point and the window it is addressed to; keys go to
// the focused element of the application's key window.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/accessibility/client/bus_client.hpp"

namespace quorbelui::platform::accessibility {

class InputPoster {
 public:
  explicit InputPoster(std::filesystem::path folder, BusTimeouts timeouts = {})
      : folder_(std::move(folder)), timeouts_(timeouts) {}

  AxError post(long pid, const PostedInput& input);
  AxError mouse(long pid, const std::string& kind, ui::Point global, std::int64_t window, std::int64_t clicks = 1);
  // A left (or right) down then up at the point.
  AxError click(long pid, ui::Point global, std::int64_t window, bool right = false);
  AxError key(long pid, std::uint16_t code, std::uint64_t flags = 0, std::optional<std::string> text = std::nullopt);
  // Each character of the text as a key down and up of key 0.
  AxError type(long pid, const std::string& text);

 private:
  std::filesystem::path folder_;
  BusTimeouts timeouts_;
};

}  // namespace quorbelui::platform::accessibility
