#pragma once
// The member names of the semantic tree's JSON forms, each form's keys in
// byte order, the order in which they are written.

#include "platform/foundation/json_members.hpp"

namespace quorbelui {

inline constexpr foundation::JsonKeys kNodeKeys{"attributes", "children",       "frame", "id",          "isVisible",
                                                "role",       "structuralPath", "text",  "textMetrics", "zIndex"};
inline constexpr foundation::JsonKeys kMetricsKeys{"idealLineCount", "intrinsicWidth", "renderedLineCount"};
inline constexpr foundation::JsonKeys kSizeKeys{"height", "width"};
inline constexpr foundation::JsonKeys kRectKeys{"height", "width", "x", "y"};

}  // namespace quorbelui
