#pragma once
// The three exit statuses of every command.

#include <cstdint>
#include <optional>

namespace quorbelui::cli {

enum class ExitCode : std::int32_t {
  pass = 0,            // the quorbel passed, or the query or action succeeded
  quorbelFailed = 1,   // a quorbel was produced and its status is FAIL
  couldNotVerify = 2,  // no quorbel or result could be produced
};

constexpr std::int32_t rawValue(ExitCode code) { return static_cast<std::int32_t>(code); }

// Only 0, 1 and 2 are exit codes.
constexpr std::optional<ExitCode> exitCodeFromRawValue(std::int32_t value) {
  if (value < 0 || value > 2) return std::nullopt;
  return static_cast<ExitCode>(value);
}

}  // namespace quorbelui::cli
