#include "web/text_trimming.hpp"

#include <vector>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::web {
namespace {

template <class Predicate>
std::string trimmed(std::string_view text, Predicate strip) {
  const std::vector<char32_t> points = foundation::codePoints(text);
  std::size_t begin = 0;
  std::size_t end = points.size();
  while (begin < end && strip(points[begin])) ++begin;
  while (end > begin && strip(points[end - 1])) --end;
  std::string out;
  for (std::size_t i = begin; i < end; ++i) foundation::appendUtf8(out, points[i]);
  return out;
}

bool isTrimmedBlank(char32_t c) { return c == U'\t' || foundation::isSpaceSeparator(c); }

}  // namespace

std::string trimmedBlanks(std::string_view text) { return trimmed(text, isTrimmedBlank); }

std::string trimmedWhitespace(std::string_view text) { return trimmed(text, foundation::isWhitespace); }

}  // namespace quorbelui::web
