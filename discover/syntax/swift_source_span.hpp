#pragma once

#include <cstddef>

namespace quorbelui::discover {

// A run of tokens by index, first and last included.
struct TokenSpan {
  std::size_t first;
  std::size_t last;
};

}  // namespace quorbelui::discover
