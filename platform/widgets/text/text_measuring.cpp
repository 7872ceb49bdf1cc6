#include "platform/widgets/text/text_measuring.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/unicode.hpp"
#include "platform/widgets/text/ns_font.hpp"

namespace quorbelui::platform::widgets {

namespace {

// Widths from here on (the greatest finite number among them) leave each paragraph on one line.
constexpr double kUnbounded = 1e12;

// Greedy wrapping of one paragraph's words at `width` characters' worth of advance.
int wrappedLines(const std::vector<std::size_t>& words, double advance, double width, double& widest) {
  int lines = 1;
  double line = 0;
  for (std::size_t word : words) {
    double w = double(word) * advance;
    double next = line == 0 ? w : line + advance + w;
    if (line > 0 && next > width) {
      ++lines;
      line = w;
    } else {
      line = next;
    }
    widest = std::max(widest, line);
  }
  return lines;
}

}  // namespace

Size FixedAdvanceMeasuring::boundingSize(const std::string& text, const NSFont&, double width) {
  double widest = 0;
  int lines = 0;
  std::vector<std::size_t> words{0};
  auto endParagraph = [&] {
    lines += width < kUnbounded ? wrappedLines(words, advance_, width, widest) : 1;
    if (!(width < kUnbounded)) {
      double total = 0;
      for (std::size_t w : words) total += double(w) * advance_;
      widest = std::max(widest, total + advance_ * double(words.size() - 1));
    }
    words = {0};
  };
  for (char32_t c : foundation::codePoints(text)) {
    if (c == U'\n') {
      endParagraph();
    } else if (c == U' ') {
      words.push_back(0);
    } else {
      ++words.back();
    }
  }
  endParagraph();
  return {widest, lines * lineHeight_};
}

Size ToolkitMeasuring::boundingSize(const std::string& text, const NSFont& font, double width) {
  // Unwrapped text without a break needs no layout: its advances (summed as
  // the toolkit sums them) and one line's height.
  if (!(width < kUnbounded) && !text.empty() && foundation::isAscii(text)) {
    double total = 0;
    for (char c : text) {
      if (c >= 0x0A && c <= 0x0D) return layout(text, font, width).size;
      total += fonts_->advance(char32_t(c), font.weight);
    }
    return {total * font.pointSize, fonts_->metrics(font.weight).lineHeight * font.pointSize};
  }
  if (!(width < kUnbounded)) {
    std::vector<char32_t> codePoints = foundation::codePoints(text);
    bool breaks = std::any_of(codePoints.begin(), codePoints.end(), [](char32_t c) {
      return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
    });
    if (!breaks && !codePoints.empty())
      return {measurer_.width(std::u32string(codePoints.begin(), codePoints.end()), font.resolved()),
              fonts_->metrics(font.weight).lineHeight * font.pointSize};
  }
  return layout(text, font, width).size;
}

ui::TextLayout ToolkitMeasuring::layout(const std::string& text, const NSFont& font, double width) {
  ui::ProposedSize proposal;
  if (width < kUnbounded) proposal.width = width;
  return measurer_.layout(text, font.resolved(), proposal, std::nullopt);
}

ToolkitMeasuring& systemTextMeasuring() {
  static ToolkitMeasuring measuring(std::make_shared<ui::FontLibrary>());
  return measuring;
}

Rect NSAttributedString::boundingRect(Size size, unsigned, TextMeasuring& measuring) const {
  Size box = measuring.boundingSize(string, font.value_or(NSFont{}), size.width);
  return {0, 0, box.width, box.height};
}

}  // namespace quorbelui::platform::widgets
