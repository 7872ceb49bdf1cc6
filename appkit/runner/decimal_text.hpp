#pragma once
// A whole text read as a decimal floating-point number: an optional "+" or
// "-", digits with an optional fraction and exponent, nothing around it.
// "inf" and "nan" read as themselves; callers refuse what is not finite.

#include <optional>
#include <string_view>

namespace quorbelui::appkit {

std::optional<double> wholeDecimal(std::string_view text);

}  // namespace quorbelui::appkit
