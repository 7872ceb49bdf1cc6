#pragma once
// Text measurement: intrinsic width, line height, greedy wrapping at a
// proposed width, a line limit with tail truncation, and the rendered and
// ideal line counts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/font.hpp"
#include "platform/ui/font_library.hpp"
#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::ui {

// The ellipsis that ends a truncated line.
inline constexpr char32_t truncationMark = U'\u2026';

struct TextLayout {
  std::vector<std::string> lines;  // the lines as drawn (UTF-8), a truncated one ending in the mark
  std::vector<double> lineWidths;
  Size size;  // widest line by the number of lines times the line height
  double lineHeight = 0;
  double ascent = 0;
  double intrinsicWidth = 0;  // widest paragraph on one line, without any limit
  int renderedLineCount = 0;
  int idealLineCount = 0;  // lines needed at the proposed width without a limit
  bool truncated = false;
};

class TextMeasurer {
 public:
  explicit TextMeasurer(FontLibrary& fonts) : fonts_(fonts) {}

  // Lays `text` out for a proposal: an absent or infinite width never wraps
  // (only line breaks in the text do); a finite width wraps greedily at spaces
  // and breaks words longer than a line; the line limit and a finite proposed
  // height cap the lines (at least one), the last shown line then ending in
  // the truncation mark. Counts one measurement.
  TextLayout layout(const std::string& text, const ResolvedFont& font, const ProposedSize& proposal,
                    std::optional<int> lineLimit);

  double width(const std::u32string& text, const ResolvedFont& font);

  // How many layouts were computed; callers compare it to learn whether a pass measured text.
  std::uint64_t measurementCount() const { return measurements_; }

 private:
  FontLibrary& fonts_;
  std::uint64_t measurements_ = 0;
};

}  // namespace quorbelui::platform::ui
