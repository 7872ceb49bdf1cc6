#pragma once
// What the server knows of its client's session: the handshake facts, whether
// the handshake was confirmed and how many swaps the session went through;
// and the holder that guards it together with the pending swap notice.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct MCPSessionSnapshot {
  std::optional<std::string> protocolVersion;
  std::optional<std::string> clientName;
  std::optional<std::string> clientVersion;
  bool initialized = false;
  std::int64_t swaps = 0;

  friend bool operator==(const MCPSessionSnapshot&, const MCPSessionSnapshot&) = default;
};

void writeJson(foundation::JsonWriter& out, const MCPSessionSnapshot& snapshot);
MCPSessionSnapshot mcpSessionSnapshotFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

class MCPSessionState {
 public:
  struct State {
    MCPSessionSnapshot snapshot;
    // Why the last automatic swap was refused, failed or stopped.
    std::optional<std::string> pendingNotice;
  };

  explicit MCPSessionState(MCPSessionSnapshot snapshot) : state_{std::move(snapshot), std::nullopt} {}

  MCPSessionSnapshot snapshot() const {
    std::lock_guard lock(mutex_);
    return state_.snapshot;
  }

  // Runs the action on the state under the lock; it must not wait.
  template <class Action>
  auto withLock(Action action) {
    std::lock_guard lock(mutex_);
    return action(state_);
  }

 private:
  mutable std::mutex mutex_;
  State state_;
};

}  // namespace quorbelui::cli
