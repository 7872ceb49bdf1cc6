#pragma once
// The Swift keywords of the access levels.

#include <optional>
#include <string_view>

#include "discover/facts/access.hpp"

namespace quorbelui::discover::TypedCensus {

// The Swift keyword: "private", "fileprivate", ...
std::string_view accessName(Access access);
// The level of a keyword, matched exactly; none for any other text.
std::optional<Access> accessNamed(std::string_view name);

}  // namespace quorbelui::discover::TypedCensus
