#pragma once
// What `daemon status` prints: whether a daemon answers on the socket.

#include <string>
#include <string_view>

namespace quorbelui::cli {

struct DaemonStatus {
  bool running = false;
  std::string socket;

  bool operator==(const DaemonStatus&) const = default;

  // One compact JSON document, keys sorted, without a line feed.
  std::string encode() const;
  // Both keys are required; throws the reader's JsonError.
  static DaemonStatus decode(std::string_view bytes);
};

}  // namespace quorbelui::cli
