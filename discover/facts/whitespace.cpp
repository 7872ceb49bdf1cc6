#include "discover/facts/whitespace.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::discover {

std::string withoutWhitespace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (!foundation::isWhitespace(byte)) out += text[i];
      ++i;
      continue;
    }
    foundation::Utf8Sequence sequence = foundation::utf8SequenceAt(text, i);
    std::string_view bytes = text.substr(i, sequence.length);
    bool drop = false;
    if (sequence.wellFormed) {
      std::vector<char32_t> points = foundation::codePoints(bytes);
      drop = points.size() == 1 && foundation::isWhitespace(points.front());
    }
    if (!drop) out += bytes;
    i += sequence.length;
  }
  return out;
}

}  // namespace quorbelui::discover
