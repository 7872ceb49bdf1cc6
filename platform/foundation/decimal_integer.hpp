#pragma once
// Whole texts read as decimal integers, strictly.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorbelui::foundation {

// Decimal digits with an optional leading "+" or "-" and nothing else (no
// spaces, no fraction, no other base), within the 64-bit range.
std::optional<std::int64_t> parseDecimalInteger(std::string_view text);

}  // namespace quorbelui::foundation
