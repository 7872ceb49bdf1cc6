#pragma once
// The exit status of the discover program.

#include <cstdint>
#include <optional>

namespace quorbelui::discover {

enum class DiscoverExit : std::int32_t { pass = 0, couldNotProduce = 2 };

// Exactly 0 and 2 name a status.
constexpr std::optional<DiscoverExit> discoverExitFromRaw(std::int32_t raw) {
  if (raw == 0) return DiscoverExit::pass;
  if (raw == 2) return DiscoverExit::couldNotProduce;
  return std::nullopt;
}

}  // namespace quorbelui::discover
