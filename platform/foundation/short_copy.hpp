#pragma once
// Copying texts that are mostly a few bytes long.

#include <cstring>
#include <string_view>

namespace quorbelui::foundation {

// Copies the text to `out`. Copies of a fixed size, two overlapping ones for
// the lengths between, cost less than a call to the library's copy, which
// takes only the long texts.
[[gnu::always_inline]] inline void copyShortText(char* out, std::string_view text) {
  const char* from = text.data();
  std::size_t n = text.size();
  if (n > 16) {
    std::memcpy(out, from, n);
  } else if (n >= 8) {
    std::memcpy(out, from, 8);
    std::memcpy(out + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(out, from, 4);
    std::memcpy(out + n - 4, from + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) out[i] = from[i];
  }
}

}  // namespace quorbelui::foundation
