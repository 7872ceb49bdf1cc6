#include "web/rules/joined_strokes.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/unicode.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web::WebLint {
namespace {

// Glyphs that draw a straight piece of a line, across or down, and join with copies of themselves.
constexpr std::array<char32_t, 28> kLinePieces = {
    U'-',      U'_',      U'=',      U'|',      U'\u00AF', U'\u2013', U'\u2014', U'\u2015', U'\u2016', U'\u203E',
    U'\u2212', U'\u2223', U'\u2225', U'\u2500', U'\u2501', U'\u2502', U'\u2503', U'\u2550', U'\u2551', U'\u239C',
    U'\u239F', U'\u23A2', U'\u23A5', U'\u23AA', U'\u23AF', U'\u23B8', U'\u23B9', U'\u23D0'};

// The one glyph the node shows as its text, when it shows exactly one.
std::optional<char32_t> soleGlyph(const SemanticNode& node) {
  const std::vector<char32_t> points = foundation::codePoints(textContent(node));
  if (points.size() != 1) return std::nullopt;
  return points.front();
}

bool isLinePiece(char32_t glyph) {
  return std::find(kLinePieces.begin(), kLinePieces.end(), glyph) != kLinePieces.end();
}

}  // namespace

bool isJoinedStroke(const SemanticNode& a, const SemanticNode& b) {
  const std::optional<char32_t> first = soleGlyph(a);
  const std::optional<char32_t> second = soleGlyph(b);
  return first && second && (isLinePiece(*first) || isLinePiece(*second));
}

}  // namespace quorbelui::web::WebLint
