#pragma once
// Whether one path lies inside another, compared component by component (so
// "/work/project2" is not inside "/work/project").

#include <algorithm>
#include <filesystem>

namespace quorbelui::cli {

// True when `inner` is `outer` or lies below it.
inline bool isSameOrBelow(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto [end, ignored] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

}  // namespace quorbelui::cli
