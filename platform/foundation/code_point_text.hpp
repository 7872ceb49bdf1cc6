#pragma once
// Classes of code points and splitting UTF-8 text at code points of a class.
//
//   nonEmptyCodePointPieces("a\u2003b", isWhitespace)  // {"a", "b"}

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::foundation {

// General categories L* and N*: letters, and numbers of every script and kind.
bool isLetterOrNumber(char32_t codePoint);

// The pieces between separator code points, in order, empty ones dropped.
template <class IsSeparator>
std::vector<std::string> nonEmptyCodePointPieces(std::string_view text, IsSeparator isSeparator) {
  std::vector<std::string> pieces(1);
  for (char32_t point : codePoints(text)) {
    if (!isSeparator(point)) {
      appendUtf8(pieces.back(), point);
    } else if (!pieces.back().empty()) {
      pieces.emplace_back();
    }
  }
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace quorbelui::foundation
