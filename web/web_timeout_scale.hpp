#pragma once
// The factor, from 1 to 10, by which every web time-out and deadline is lengthened.

#include <map>
#include <string>
#include <string_view>

namespace quorbelui::web {

inline constexpr std::string_view kWebTimeoutScaleVariable = "QUORBELUI_WEB_TIMEOUT_SCALE";

// The scale that the environment asks for: 1 when the variable is absent,
// not exactly one number, NaN, infinite or below 1; otherwise the number, at most 10.
double webTimeoutScale(const std::map<std::string, std::string, std::less<>>& environment);

// The process-wide scale: the function above applied once, on first use, to
// the process environment of that moment.
double webTimeoutScale();

}  // namespace quorbelui::web
