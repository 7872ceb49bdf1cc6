#pragma once
// Test support: a sampled colour as its hex text, "none" when there is none.

#include <optional>
#include <string>

#include "kernel/pixels/sampled_color.hpp"

namespace quorbelui::testing {

inline std::string hexOf(const std::optional<SampledColor>& color) { return color ? color->hex() : "none"; }

}  // namespace quorbelui::testing
