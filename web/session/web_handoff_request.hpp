#pragma once
// What a hand-off asks for: the profile, the page to open, the endpoint of
// an external browser (present and non-empty: attach to it), the conditions
// that end a visible browser's wait, how long to wait, whether to keep the
// visible browser afterwards, and the viewport.

#include <optional>
#include <string>

namespace quorbelui::web {

struct WebHandoffRequest {
  std::string profile;
  std::optional<std::string> url;
  std::optional<std::string> cdpEndpoint;
  // Absent or empty: no condition of that kind.
  std::optional<std::string> expectText;
  std::optional<std::string> expectURLSubstring;
  // Seconds, in (0, 600].
  double timeout = 0;
  bool keepHeaded = false;
  int width = 0;
  int height = 0;
};

}  // namespace quorbelui::web
