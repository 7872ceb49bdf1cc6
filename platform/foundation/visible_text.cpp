#include "platform/foundation/visible_text.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::foundation {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool isC0OrDelete(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// In well-formed UTF-8 a C1 control is the lead byte C2 and a second byte
// from 80 to 9F.
bool isC1At(std::string_view text, std::size_t index) {
  return static_cast<unsigned char>(text[index]) == 0xC2 && index + 1 < text.size() &&
         static_cast<unsigned char>(text[index + 1]) <= 0x9F;
}

void appendEscape(std::string& out, unsigned codePoint) {
  out += "\\u00";
  out += kHexDigits[codePoint >> 4];
  out += kHexDigits[codePoint & 0xF];
}

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t index = 0; index < text.size(); ++index) {
    auto byte = static_cast<unsigned char>(text[index]);
    if (isC0OrDelete(byte)) {
      appendEscape(out, byte);
    } else if (isC1At(text, index)) {
      appendEscape(out, static_cast<unsigned char>(text[++index]));
    } else {
      out += text[index];
    }
  }
  return out;
}

}  // namespace

std::string visibleText(std::string_view text) {
  if (!isValidUtf8(text)) return escapeControls(repairUtf8(text));
  return escapeControls(text);
}

}  // namespace quorbelui::foundation
