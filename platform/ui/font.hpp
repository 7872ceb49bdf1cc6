#pragma once
// Fonts by text style, scaled by the dynamic type size, or of a fixed size.
// Text styles carry the desktop point sizes at the medium dynamic type size.

#include <optional>

namespace quorbelui::platform::ui {

enum class TextStyle {
  largeTitle,
  title,
  title2,
  title3,
  headline,
  subheadline,
  body,
  callout,
  footnote,
  caption,
  caption2
};

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

enum class DynamicTypeSize {
  xSmall,
  small,
  medium,
  large,
  xLarge,
  xxLarge,
  xxxLarge,
  accessibility1,
  accessibility2,
  accessibility3,
  accessibility4,
  accessibility5
};

enum class LegibilityWeight { regular, bold };

// Scale factor of a text style font at a dynamic type size; 1 at medium.
double dynamicTypeScale(DynamicTypeSize size);

// A font resolved for drawing and measuring.
struct ResolvedFont {
  double pointSize = 13;
  FontWeight weight = FontWeight::regular;
  friend bool operator==(const ResolvedFont&, const ResolvedFont&) = default;
};

class Font {
 public:
  Font() : Font(TextStyle::body) {}
  Font(TextStyle style);  // NOLINT: styles read like fonts
  // A fixed point size that does not follow the dynamic type size.
  static Font system(double size, FontWeight weight = FontWeight::regular);

  static Font largeTitle() { return TextStyle::largeTitle; }
  static Font title() { return TextStyle::title; }
  static Font title2() { return TextStyle::title2; }
  static Font title3() { return TextStyle::title3; }
  static Font headline() { return TextStyle::headline; }
  static Font subheadline() { return TextStyle::subheadline; }
  static Font body() { return TextStyle::body; }
  static Font callout() { return TextStyle::callout; }
  static Font footnote() { return TextStyle::footnote; }
  static Font caption() { return TextStyle::caption; }
  static Font caption2() { return TextStyle::caption2; }

  Font weight(FontWeight weight) const;
  Font bold() const { return weight(FontWeight::bold); }

  std::optional<TextStyle> textStyle() const { return style_; }
  ResolvedFont resolve(DynamicTypeSize size, LegibilityWeight legibility = LegibilityWeight::regular) const;

  friend bool operator==(const Font&, const Font&) = default;

 private:
  std::optional<TextStyle> style_;
  double size_ = 13;
  FontWeight weight_ = FontWeight::regular;
};

}  // namespace quorbelui::platform::ui
