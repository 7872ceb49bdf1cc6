#include "platform/foundation/xml_text.hpp"

#include <algorithm>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::foundation {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// What XML 1.0 allows in a document (kept under `replace`).
bool isXmlChar(char32_t c) {
  return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// What `drop` leaves out.
bool isDropped(char32_t c) { return (c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF; }

// Printable ASCII with no markup character: the text is its own escape.
bool needsNoEscape(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
  });
}

}  // namespace

std::string xmlEscaped(std::string_view text, XmlInvalidCharacters policy) {
  if (needsNoEscape(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (char32_t c : codePoints(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (policy == XmlInvalidCharacters::drop) {
          if (!isDropped(c)) appendUtf8(out, c);
        } else {
          appendUtf8(out, isXmlChar(c) ? c : kReplacementCharacter);
        }
    }
  }
  return out;
}

}  // namespace quorbelui::foundation
