#include "kernel/suppression.hpp"

#include <vector>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::Suppression {
namespace {

bool isTrimmed(char32_t c) { return c == U'\t' || foundation::isSpaceSeparator(c); }

std::string trimmed(std::string_view piece) {
  std::vector<char32_t> scalars = foundation::codePoints(piece);
  std::size_t begin = 0;
  std::size_t end = scalars.size();
  while (begin < end && isTrimmed(scalars[begin])) ++begin;
  while (end > begin && isTrimmed(scalars[end - 1])) --end;
  std::string text;
  for (std::size_t i = begin; i < end; ++i) foundation::appendUtf8(text, scalars[i]);
  return text;
}

}  // namespace

bool isSuppressed(std::string_view rule, const SemanticNode& node) {
  const AttributeValue* value = node.attribute(suppressionKey);
  if (!value) return false;
  if (auto flag = value->boolValue()) return *flag;
  const std::string* list = value->stringIf();
  if (!list) return false;
  std::string_view rest = *list;
  for (;;) {
    std::size_t comma = rest.find(',');
    std::string_view piece = rest.substr(0, comma);
    if (!piece.empty()) {
      std::string item = trimmed(piece);
      if (item == rule || item == suppressAllRules) return true;
    }
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace quorbelui::Suppression
