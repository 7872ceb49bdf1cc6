#pragma once
// What either side of the bus accepts. A breach closes only the connection
// that carried it: the server answers it with illegalArgument, the client
// reports failure.

#include <cstddef>

namespace quorbelui::platform::accessibility {

struct BusLimits {
  static constexpr std::size_t requestLine = std::size_t(1) << 20;
  static constexpr std::size_t replyLine = std::size_t(16) << 20;
  static constexpr std::size_t text = std::size_t(1) << 20;
  static constexpr std::size_t list = 10000;
  static constexpr int captureSide = 8192;
  static constexpr int connectionsPerApp = 32;
  static constexpr int socketsPerScan = 256;
};

inline constexpr int kBusProtocolVersion = 1;

}  // namespace quorbelui::platform::accessibility
