#include "platform/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::platform::ui {
namespace {

constexpr double kFitTolerance = 1e-9;

std::vector<std::u32string> splitOn(const std::u32string& text, char32_t separator) {
  std::vector<std::u32string> parts(1);
  for (char32_t c : text) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  return parts;
}

std::u32string normalisedBreaks(const std::u32string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
    const bool lineBreak =
        c == U'\n' || c == U'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
    out.push_back(lineBreak ? U'\n' : c);
  }
  return out;
}

std::string toUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) foundation::appendUtf8(out, c);
  return out;
}

struct Wrapper {
  TextMeasurer& measurer;
  const ResolvedFont& font;
  double maxWidth;

  double width(const std::u32string& text) const { return measurer.width(text, font); }

  // Splits a word wider than a line into pieces of at least one code point.
  void breakWord(const std::u32string& word, std::vector<std::u32string>& lines, std::u32string& current) const {
    std::u32string piece;
    for (char32_t c : word) {
      std::u32string candidate = piece + c;
      if (!piece.empty() && width(candidate) > maxWidth + kFitTolerance) {
        lines.push_back(piece);
        piece = std::u32string(1, c);
      } else {
        piece = std::move(candidate);
      }
    }
    current = piece;
  }

  void wrapParagraph(const std::u32string& paragraph, std::vector<std::u32string>& lines) const {
    std::u32string current;
    for (const std::u32string& word : splitOn(paragraph, U' ')) {
      if (word.empty()) continue;
      if (!current.empty()) {
        std::u32string candidate = current + U' ' + word;
        if (width(candidate) <= maxWidth + kFitTolerance) {
          current = std::move(candidate);
          continue;
        }
        lines.push_back(current);
        current.clear();
      }
      if (width(word) <= maxWidth + kFitTolerance)
        current = word;
      else
        breakWord(word, lines, current);
    }
    lines.push_back(current);
  }
};

// The longest start of `rest` that fits with the truncation mark, trailing spaces dropped.
std::u32string truncatedLine(TextMeasurer& measurer, const ResolvedFont& font, const std::u32string& rest,
                             double maxWidth) {
  for (std::size_t length = rest.size();; --length) {
    std::u32string prefix = rest.substr(0, length);
    while (!prefix.empty() && prefix.back() == U' ') prefix.pop_back();
    std::u32string candidate = prefix + truncationMark;
    if (length == 0 || measurer.width(candidate, font) <= maxWidth + kFitTolerance) return candidate;
  }
}

}  // namespace

double TextMeasurer::width(const std::u32string& text, const ResolvedFont& font) {
  double total = 0;
  for (char32_t c : text) total += fonts_.advance(c, font.weight);
  return total * font.pointSize;
}

TextLayout TextMeasurer::layout(const std::string& text, const ResolvedFont& font, const ProposedSize& proposal,
                                std::optional<int> lineLimit) {
  ++measurements_;
  const FaceMetrics metrics = fonts_.metrics(font.weight);
  TextLayout result;
  result.lineHeight = metrics.lineHeight * font.pointSize;
  result.ascent = metrics.ascent * font.pointSize;
  if (text.empty()) return result;

  const std::vector<char32_t> codePoints = foundation::codePoints(text);
  const std::u32string content = normalisedBreaks(std::u32string(codePoints.begin(), codePoints.end()));
  const std::vector<std::u32string> paragraphs = splitOn(content, U'\n');
  for (const auto& paragraph : paragraphs)
    result.intrinsicWidth = std::max(result.intrinsicWidth, width(paragraph, font));

  const bool wraps = proposal.width && std::isfinite(*proposal.width);
  const double maxWidth = wraps ? std::max(0.0, *proposal.width) : std::numeric_limits<double>::infinity();
  std::vector<std::u32string> lines;
  if (wraps) {
    Wrapper wrapper{*this, font, maxWidth};
    for (const auto& paragraph : paragraphs) wrapper.wrapParagraph(paragraph, lines);
  } else {
    lines = paragraphs;
  }
  result.idealLineCount = static_cast<int>(lines.size());

  std::size_t limit = lines.size();
  if (lineLimit) limit = std::min(limit, static_cast<std::size_t>(std::max(1, *lineLimit)));
  if (proposal.height && std::isfinite(*proposal.height) && result.lineHeight > 0) {
    const double fitting = std::floor(*proposal.height / result.lineHeight + kFitTolerance);
    limit = std::min(limit, static_cast<std::size_t>(std::max(1.0, fitting)));
  }
  if (limit < lines.size()) {
    std::u32string rest = lines[limit - 1];
    if (wraps) rest += U' ' + lines[limit];
    lines.resize(limit);
    lines.back() = wraps ? truncatedLine(*this, font, rest, maxWidth) : rest + truncationMark;
    result.truncated = true;
  }

  double widest = 0;
  for (const auto& line : lines) {
    const double lineWidth = width(line, font);
    widest = std::max(widest, lineWidth);
    result.lineWidths.push_back(lineWidth);
    result.lines.push_back(toUtf8(line));
  }
  result.renderedLineCount = static_cast<int>(lines.size());
  result.size = {wraps ? std::min(widest, maxWidth) : widest, result.lineHeight * static_cast<double>(lines.size())};
  return result;
}

}  // namespace quorbelui::platform::ui
