#include "platform/ui/font.hpp"

namespace quorbelui::platform::ui {
namespace {

struct StyleMetrics {
  double size;
  FontWeight weight;
};

StyleMetrics styleMetrics(TextStyle style) {
  switch (style) {
    case TextStyle::largeTitle: return {26, FontWeight::regular};
    case TextStyle::title: return {22, FontWeight::regular};
    case TextStyle::title2: return {17, FontWeight::regular};
    case TextStyle::title3: return {15, FontWeight::regular};
    case TextStyle::headline: return {13, FontWeight::bold};
    case TextStyle::subheadline: return {11, FontWeight::regular};
    case TextStyle::body: return {13, FontWeight::regular};
    case TextStyle::callout: return {12, FontWeight::regular};
    case TextStyle::footnote: return {10, FontWeight::regular};
    case TextStyle::caption: return {10, FontWeight::regular};
    case TextStyle::caption2: return {10, FontWeight::medium};
  }
  return {13, FontWeight::regular};
}

}  // namespace

double dynamicTypeScale(DynamicTypeSize size) {
  switch (size) {
    case DynamicTypeSize::xSmall: return 0.85;
    case DynamicTypeSize::small: return 0.92;
    case DynamicTypeSize::medium: return 1.0;
    case DynamicTypeSize::large: return 1.08;
    case DynamicTypeSize::xLarge: return 1.18;
    case DynamicTypeSize::xxLarge: return 1.3;
    case DynamicTypeSize::xxxLarge: return 1.42;
    case DynamicTypeSize::accessibility1: return 1.7;
    case DynamicTypeSize::accessibility2: return 2.05;
    case DynamicTypeSize::accessibility3: return 2.45;
    case DynamicTypeSize::accessibility4: return 2.9;
    case DynamicTypeSize::accessibility5: return 3.35;
  }
  return 1.0;
}

Font::Font(TextStyle style) : style_(style), size_(styleMetrics(style).size), weight_(styleMetrics(style).weight) {}

Font Font::system(double size, FontWeight weight) {
  Font font;
  font.style_.reset();
  font.size_ = size;
  font.weight_ = weight;
  return font;
}

Font Font::weight(FontWeight weight) const {
  Font copy = *this;
  copy.weight_ = weight;
  return copy;
}

ResolvedFont Font::resolve(DynamicTypeSize size, LegibilityWeight legibility) const {
  ResolvedFont resolved{style_ ? size_ * dynamicTypeScale(size) : size_, weight_};
  if (legibility == LegibilityWeight::bold && resolved.weight < FontWeight::bold) resolved.weight = FontWeight::bold;
  return resolved;
}

}  // namespace quorbelui::platform::ui
