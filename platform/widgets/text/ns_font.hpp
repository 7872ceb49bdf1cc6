#pragma once
// A font by point size and weight, and text carrying one.

#include <optional>
#include <string>

#include "platform/ui/font.hpp"
#include "platform/widgets/text/text_measuring.hpp"

namespace quorbelui::platform::widgets {

struct NSFont {
  double pointSize = 13;
  ui::FontWeight weight = ui::FontWeight::regular;

  static NSFont systemFont(double size) { return {size, ui::FontWeight::regular}; }
  static NSFont boldSystemFont(double size) { return {size, ui::FontWeight::bold}; }
  static double systemFontSize() { return 13; }
  ui::ResolvedFont resolved() const { return {pointSize, weight}; }
  friend bool operator==(const NSFont&, const NSFont&) = default;
};

// Options of `boundingRect`.
struct NSStringDrawingOptions {
  static constexpr unsigned usesLineFragmentOrigin = 1;
  static constexpr unsigned usesFontLeading = 2;
};

struct NSAttributedString {
  std::string string;
  std::optional<NSFont> font;

  std::size_t length() const { return string.size(); }
  // The box the text takes within `size` (a finite width wraps it); laid out
  // in the font (the system font when none) by `measuring`.
  Rect boundingRect(Size size, unsigned options, TextMeasuring& measuring) const;
};

}  // namespace quorbelui::platform::widgets
