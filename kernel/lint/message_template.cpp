#include "kernel/lint/message_template.hpp"

namespace quorbelui {
namespace {

// The value given last under the name, or null.
const std::string_view* valueOf(std::string_view name, std::initializer_list<TemplateValue> values) {
  const std::string_view* match = nullptr;
  for (const TemplateValue& value : values)
    if (value.first.size() == name.size() && (name.empty() || value.first.front() == name.front()) &&
        value.first == name)
      match = &value.second;
  return match;
}

// Calls `piece` with each piece of the filled text in order: the text
// between placeholders, and each placeholder's value or its own text.
template <typename Piece>
void forEachPiece(std::string_view pattern, std::initializer_list<TemplateValue> values, Piece&& piece) {
  std::size_t at = 0;
  while (at < pattern.size()) {
    std::size_t open = pattern.find('{', at);
    std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view* match = valueOf(pattern.substr(open + 1, close - open - 1), values);
    piece(pattern.substr(at, open - at));
    piece(match ? *match : pattern.substr(open, close - open + 1));
    at = close + 1;
  }
  piece(pattern.substr(at));
}

}  // namespace

std::string fillTemplate(std::string_view pattern, std::initializer_list<TemplateValue> values) {
  // Measured first, so the text is allocated once at its final size.
  std::size_t size = 0;
  forEachPiece(pattern, values, [&](std::string_view piece) { size += piece.size(); });
  std::string out;
  out.reserve(size);
  forEachPiece(pattern, values, [&](std::string_view piece) { out.append(piece); });
  return out;
}

}  // namespace quorbelui
