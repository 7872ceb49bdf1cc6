#pragma once
// What every fuzz program shares: the input as text, readers that may refuse
// it, and the end of a run when a promised property does not hold.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/foundation/error.hpp"

namespace quorbelui::fuzz {

inline std::string_view inputText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The value `read` gives, or none when it refuses the input with one of the
// system's own errors. Any other exception escapes and ends the run.
template <typename Read>
auto readOrNone(Read&& read) -> std::optional<decltype(read())> {
  try {
    return std::forward<Read>(read)();
  } catch (const Error&) {
    return std::nullopt;
  }
}

// A broken promise is a finding: the fuzzer keeps the input that broke it.
inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

// Two documents in one input, divided by the first NUL byte (which no JSON
// text holds); none without one.
inline std::optional<std::pair<std::string_view, std::string_view>> splitAtNul(std::string_view text) {
  std::size_t at = text.find('\0');
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

}  // namespace quorbelui::fuzz
