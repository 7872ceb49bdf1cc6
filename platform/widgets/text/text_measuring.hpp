#pragma once
// How widget text is measured: the size a string takes in a font, on one
// line or wrapped at a width. The process's measuring uses the toolkit's
// fonts; tests give a fixed advance per character.

#include <memory>
#include <string>

#include "platform/ui/font_library.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/text_layout.hpp"

namespace quorbelui::platform::widgets {

using ui::Point;
using ui::Rect;
using ui::Size;

struct NSFont;

class TextMeasuring {
 public:
  virtual ~TextMeasuring() = default;
  // The box the text takes; a width wraps it, an infinite or enormous one (1e12 points and more) keeps each paragraph on one line.
  virtual Size boundingSize(const std::string& text, const NSFont& font, double width) = 0;
};

// Every character advances `advance` points, every line is `lineHeight` tall; wraps at spaces.
class FixedAdvanceMeasuring : public TextMeasuring {
 public:
  FixedAdvanceMeasuring(double advance, double lineHeight) : advance_(advance), lineHeight_(lineHeight) {}
  Size boundingSize(const std::string& text, const NSFont& font, double width) override;

 private:
  double advance_;
  double lineHeight_;
};

// The toolkit's text measurer over a font library.
class ToolkitMeasuring : public TextMeasuring {
 public:
  explicit ToolkitMeasuring(std::shared_ptr<ui::FontLibrary> fonts) : fonts_(std::move(fonts)), measurer_(*fonts_) {}
  Size boundingSize(const std::string& text, const NSFont& font, double width) override;
  ui::TextLayout layout(const std::string& text, const NSFont& font, double width);
  ui::FontLibrary& fonts() { return *fonts_; }

 private:
  std::shared_ptr<ui::FontLibrary> fonts_;
  ui::TextMeasurer measurer_;
};

// The process's fonts and measuring, loaded on first use (main thread).
ToolkitMeasuring& systemTextMeasuring();

}  // namespace quorbelui::platform::widgets
