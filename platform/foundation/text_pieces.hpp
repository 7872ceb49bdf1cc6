#pragma once
// Splitting a text at separator characters.
//
//   nonEmptyPieces("a,,b", [](char c) { return c == ','; })  // {"a", "b"}

#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::foundation {

// The pieces between separators, in order, empty ones dropped.
template <class IsSeparator>
std::vector<std::string> nonEmptyPieces(std::string_view text, IsSeparator isSeparator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isSeparator(text[i])) continue;
    if (i > start) pieces.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  return pieces;
}

}  // namespace quorbelui::foundation
