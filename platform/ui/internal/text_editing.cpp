#include "platform/ui/internal/text_editing.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::platform::ui {
namespace {

constexpr std::string_view kBullet = "\u2022";

}  // namespace

std::string insertingText(const std::string& text, std::string_view typed, bool replacesSelection) {
  return replacesSelection ? std::string(typed) : text + std::string(typed);
}

std::string deletingBackward(const std::string& text, bool deletesSelection) {
  if (deletesSelection || text.empty()) return {};
  const std::vector<std::string> clusters = foundation::graphemeClusters(text);
  return text.substr(0, text.size() - clusters.back().size());
}

std::string typeableText(std::string_view characters) {
  std::string typed;
  for (const char32_t codePoint : foundation::codePoints(characters)) {
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) continue;
    foundation::appendUtf8(typed, codePoint);
  }
  return typed;
}

std::string bullets(std::string_view text) {
  std::string shown;
  for (std::size_t i = foundation::graphemeCount(text); i > 0; --i) shown += kBullet;
  return shown;
}

}  // namespace quorbelui::platform::ui
