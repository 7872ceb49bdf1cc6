#pragma once
// Elements that draw themselves: shapes and colours, text, symbol images and
// the glyphs of controls.

#include <map>
#include <string>

#include "platform/ui/internal/element.hpp"
#include "platform/ui/text_layout.hpp"

namespace quorbelui::platform::ui {

enum class ShapeKind { rectangle, roundedRectangle, capsule, ellipse };

class ShapeElement : public Element {
 public:
  ShapeElement(HostCore& host, std::string identity, EnvironmentValues environment, ShapeKind kind, double cornerRadius)
      : Element(host, std::move(identity), std::move(environment)), kind(kind), cornerRadius(cornerRadius) {}
  ShapeKind kind;
  double cornerRadius;
  Animated<ResolvedColor> fill;
  void drawContent(DrawContext& context) const override;

 protected:
  Size measure(const ProposedSize& proposal) override;
};

class TextElement : public Element {
 public:
  TextElement(HostCore& host, std::string identity, EnvironmentValues environment, std::string text)
      : Element(host, std::move(identity), std::move(environment)), text(std::move(text)) {}
  std::string text;
  void drawContent(DrawContext& context) const override;

 protected:
  Size measure(const ProposedSize& proposal) override;

 private:
  // The layouts measured for recent proposals; drawing uses the one it was placed with.
  mutable std::vector<std::pair<ProposedSize, TextLayout>> layouts_;
};

// A square glyph sized by the font and the image scale, drawn as a framed cross.
class SymbolElement : public Element {
 public:
  SymbolElement(HostCore& host, std::string identity, EnvironmentValues environment, std::string name)
      : Element(host, std::move(identity), std::move(environment)), name(std::move(name)) {}
  std::string name;
  void drawContent(DrawContext& context) const override;

 protected:
  Size measure(const ProposedSize& proposal) override;
};

enum class ControlGlyph { switchOff, switchOn, checkboxOff, checkboxOn };

class ControlGlyphElement : public Element {
 public:
  ControlGlyphElement(HostCore& host, std::string identity, EnvironmentValues environment, ControlGlyph glyph)
      : Element(host, std::move(identity), std::move(environment)), glyph(glyph) {}
  ControlGlyph glyph;
  void drawContent(DrawContext& context) const override;

 protected:
  Size measure(const ProposedSize& proposal) override;
};

// A track with a knob at `fraction` of its length; as wide as proposed (100 by default), 20 high.
class SliderElement : public Element {
 public:
  SliderElement(HostCore& host, std::string identity, EnvironmentValues environment, double fraction)
      : Element(host, std::move(identity), std::move(environment)), fraction(fraction) {}
  double fraction;
  // The fraction that puts the knob's centre at `x`, within 0 and 1.
  double fractionAt(double x) const;
  void drawContent(DrawContext& context) const override;

 protected:
  Size measure(const ProposedSize& proposal) override;
};

// A framed box showing its text, or the placeholder in the secondary colour.
class TextFieldElement : public Element {
 public:
  TextFieldElement(HostCore& host, std::string identity, EnvironmentValues environment, std::string text,
                   std::string placeholder)
      : Element(host, std::move(identity), std::move(environment)),
        text(std::move(text)),
        placeholder(std::move(placeholder)) {}
  std::string text;
  std::string placeholder;
  void drawContent(DrawContext& context) const override;

 protected:
  Size measure(const ProposedSize& proposal) override;
};

}  // namespace quorbelui::platform::ui
