#include "cli/reports/xml_text.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string xmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : foundation::codePoints(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: foundation::appendUtf8(out, isXmlChar(c) ? c : kReplacement);
    }
  }
  return out;
}

}  // namespace quorbelui::cli
