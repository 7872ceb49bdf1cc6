#pragma once
// Strict reading of a text as one number.

#include <optional>
#include <string_view>

namespace quorbelui::web {

// The number that the whole text spells in the C locale's strtod grammar
// (decimal, hexadecimal, inf, infinity, nan), or nothing: leading white space
// or NUL, and any trailing character, give nothing.
std::optional<double> parseDouble(std::string_view text);

}  // namespace quorbelui::web
