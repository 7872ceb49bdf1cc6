#pragma once
// How messages name the kind of a package target: "an executable", "a test", ...

#include <string_view>

#include "discover/census/package_layout.hpp"

namespace quorbelui::discover {

// The article and the kind: "a library", "an executable", "a test", "a macro" or "a plugin".
std::string_view targetPhrase(PackageLayout::Kind kind);

}  // namespace quorbelui::discover
