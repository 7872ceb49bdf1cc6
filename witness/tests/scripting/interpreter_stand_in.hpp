#pragma once
// The OS script interpreter's stand-in: checks its arguments, then runs its
// standard input as a shell script with the language in STAND_IN_LANGUAGE.

#include <string_view>

namespace quorbelui::witness::testing {

inline constexpr std::string_view kInterpreterStandIn = R"(#!/bin/sh
[ "$#" -eq 3 ] && [ "$1" = "-l" ] && [ "$3" = "-" ] || { echo "bad arguments: $*" >&2; exit 64; }
STAND_IN_LANGUAGE="$2" exec /bin/sh -s
)";

}  // namespace quorbelui::witness::testing
