#include "platform/ui/internal/leaf_elements.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/draw_context.hpp"
#include "platform/ui/internal/host_core.hpp"

namespace quorbelui::platform::ui {
namespace {

constexpr double kTextFieldInset = 4;
constexpr double kTextFieldIdealWidth = 100;
constexpr double kSliderIdealWidth = 100;
constexpr double kSliderHeight = 20;
constexpr double kSliderKnob = kSliderHeight - 4;

double imageScaleFactor(ImageScale scale) {
  switch (scale) {
    case ImageScale::small: return 0.75;
    case ImageScale::medium: return 1.0;
    case ImageScale::large: return 1.3;
  }
  return 1.0;
}

}  // namespace

Size ShapeElement::measure(const ProposedSize& proposal) { return proposal.replacingUnspecifiedDimensions(); }

void ShapeElement::drawContent(DrawContext& context) const {
  const ResolvedColor color = fill.presented(context.now);
  if (color.alpha <= 0 || frame.width <= 0 || frame.height <= 0) return;
  switch (kind) {
    case ShapeKind::rectangle: cairo_rectangle(context.cairo, frame.x, frame.y, frame.width, frame.height); break;
    case ShapeKind::roundedRectangle: context.roundedRectanglePath(frame, cornerRadius); break;
    case ShapeKind::capsule: context.roundedRectanglePath(frame, std::min(frame.width, frame.height) / 2); break;
    case ShapeKind::ellipse: context.ellipsePath(frame); break;
  }
  context.setColor(color);
  cairo_fill(context.cairo);
}

Size TextElement::measure(const ProposedSize& proposal) {
  TextLayout layout = host.measurer.layout(text, resolveFont(environment), proposal, environment[Env::lineLimit]);
  const Size size = layout.size;
  if (layouts_.size() >= 16) layouts_.erase(layouts_.begin());
  layouts_.emplace_back(proposal, std::move(layout));
  return size;
}

void TextElement::drawContent(DrawContext& context) const {
  const TextLayout* layout = nullptr;
  for (const auto& [proposal, candidate] : layouts_) {
    if (proposal == placedProposal) layout = &candidate;
  }
  if (layout == nullptr) {
    layouts_.emplace_back(placedProposal, host.measurer.layout(text, resolveFont(environment), placedProposal,
                                                               environment[Env::lineLimit]));
    layout = &layouts_.back().second;
  }
  context.drawText(*layout, frame, resolveFont(environment),
                   resolveColor(environment[Env::foregroundStyle], environment),
                   environment[Env::multilineTextAlignment], isRightToLeft());
}

Size SymbolElement::measure(const ProposedSize&) {
  const double side = resolveFont(environment).pointSize * imageScaleFactor(environment[Env::imageScale]);
  return {side, side};
}

void SymbolElement::drawContent(DrawContext& context) const {
  const ResolvedColor color = resolveColor(environment[Env::foregroundStyle], environment);
  const double inset = std::min(frame.width, frame.height) * 0.2;
  cairo_t* cairo = context.cairo;
  context.setColor(color);
  cairo_set_line_width(cairo, std::max(1.0, frame.width / 10));
  cairo_move_to(cairo, frame.x + inset, frame.y + inset);
  cairo_line_to(cairo, frame.maxX() - inset, frame.maxY() - inset);
  cairo_move_to(cairo, frame.maxX() - inset, frame.y + inset);
  cairo_line_to(cairo, frame.x + inset, frame.maxY() - inset);
  cairo_stroke(cairo);
}

Size ControlGlyphElement::measure(const ProposedSize&) {
  return glyph == ControlGlyph::switchOff || glyph == ControlGlyph::switchOn ? Size{32, 18} : Size{14, 14};
}

void ControlGlyphElement::drawContent(DrawContext& context) const {
  const bool on = glyph == ControlGlyph::switchOn || glyph == ControlGlyph::checkboxOn;
  const ResolvedColor accent = resolveColor(environment[Env::accentColor], environment);
  const ResolvedColor off = resolveColor(Color(SystemColor::separator), environment);
  if (glyph == ControlGlyph::switchOff || glyph == ControlGlyph::switchOn) {
    context.roundedRectanglePath(frame, frame.height / 2);
    context.setColor(on ? accent : off);
    cairo_fill(context.cairo);
    const double knob = frame.height - 4;
    const Rect knobRect{on ? frame.maxX() - knob - 2 : frame.x + 2, frame.y + 2, knob, knob};
    context.ellipsePath(knobRect);
    context.setColor({1, 1, 1, 1});
    cairo_fill(context.cairo);
    return;
  }
  context.roundedRectanglePath(frame, 3);
  context.setColor(on ? accent : resolveColor(Color(SystemColor::controlBackground), environment));
  cairo_fill_preserve(context.cairo);
  context.setColor(off);
  cairo_set_line_width(context.cairo, 1);
  cairo_stroke(context.cairo);
}

Size SliderElement::measure(const ProposedSize& proposal) {
  return {proposal.width.value_or(kSliderIdealWidth), kSliderHeight};
}

double SliderElement::fractionAt(double x) const {
  const double usable = frame.width - kSliderKnob;
  return usable > 0 ? std::clamp((x - frame.x - kSliderKnob / 2) / usable, 0.0, 1.0) : 0;
}

void SliderElement::drawContent(DrawContext& context) const {
  const double knob = kSliderKnob;
  const double usable = std::max(0.0, frame.width - knob);
  const double knobX = frame.x + usable * std::clamp(fraction, 0.0, 1.0);
  context.roundedRectanglePath({frame.x, frame.midY() - 2, frame.width, 4}, 2);
  context.setColor(resolveColor(Color(SystemColor::separator), environment));
  cairo_fill(context.cairo);
  context.roundedRectanglePath({frame.x, frame.midY() - 2, knobX - frame.x + knob / 2, 4}, 2);
  context.setColor(resolveColor(environment[Env::accentColor], environment));
  cairo_fill(context.cairo);
  context.ellipsePath({knobX, frame.midY() - knob / 2, knob, knob});
  context.setColor({1, 1, 1, 1});
  cairo_fill_preserve(context.cairo);
  context.setColor(resolveColor(Color(SystemColor::separator), environment));
  cairo_set_line_width(context.cairo, 1);
  cairo_stroke(context.cairo);
}

Size TextFieldElement::measure(const ProposedSize& proposal) {
  const TextLayout layout =
      host.measurer.layout(text.empty() ? placeholder : text, resolveFont(environment), ProposedSize::unspecified(), 1);
  const double width = proposal.width.value_or(std::max(kTextFieldIdealWidth, layout.size.width + 2 * kTextFieldInset));
  return {width, layout.lineHeight + 2 * kTextFieldInset};
}

void TextFieldElement::drawContent(DrawContext& context) const {
  const bool showsPlaceholder = text.empty();
  const Rect inner{frame.x + kTextFieldInset, frame.y + kTextFieldInset,
                   std::max(0.0, frame.width - 2 * kTextFieldInset), std::max(0.0, frame.height - 2 * kTextFieldInset)};
  const TextLayout layout = host.measurer.layout(showsPlaceholder ? placeholder : text, resolveFont(environment),
                                                 {inner.width, std::nullopt}, 1);
  context.roundedRectanglePath(frame, 4);
  context.setColor(resolveColor(Color(SystemColor::controlBackground), environment));
  cairo_fill_preserve(context.cairo);
  context.setColor(resolveColor(Color(SystemColor::separator), environment));
  cairo_set_line_width(context.cairo, 1);
  cairo_stroke(context.cairo);
  const Color textColor = showsPlaceholder ? Color::secondary() : environment[Env::foregroundStyle];
  context.drawText(layout, inner, resolveFont(environment), resolveColor(textColor, environment),
                   TextAlignment::leading, isRightToLeft());
}

}  // namespace quorbelui::platform::ui
