#pragma once
// The retained view: a rectangle in its superview's coordinates (`frame`)
// with its own coordinate space (`bounds`, origin bottom-left unless the
// view is flipped), subviews back to front, autoresizing, a layout pass,
// sizes for fitting, an inherited appearance and drawing.
//
//   auto root = std::make_shared<NSView>(Rect{0, 0, 200, 100});
//   root->addSubview(NSButton::button("Save"));
//   root->layoutSubtreeIfNeeded();
//   NSBitmapImageRep pixels = root->cacheDisplay(root->bounds());

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/draw_context.hpp"
#include "platform/ui/raster.hpp"
#include "platform/widgets/text/text_measuring.hpp"
#include "platform/widgets/view/ns_appearance.hpp"

namespace quorbelui::platform::widgets {

// Which margins and sizes follow the superview when it is resized.
struct NSAutoresizingMaskOptions {
  static constexpr unsigned none = 0;
  static constexpr unsigned minXMargin = 1;
  static constexpr unsigned width = 2;
  static constexpr unsigned maxXMargin = 4;
  static constexpr unsigned minYMargin = 8;
  static constexpr unsigned height = 16;
  static constexpr unsigned maxYMargin = 32;
};

// The "no intrinsic metric" value of one component of `intrinsicContentSize`.
inline constexpr double NSViewNoIntrinsicMetric = -1;

// Premultiplied RGBA at one or more pixels a point, rows from the top.
using NSBitmapImageRep = ui::RgbaRaster;

class NSWindow;

class NSView : public std::enable_shared_from_this<NSView> {
 public:
  explicit NSView(Rect frame = {});
  virtual ~NSView();
  NSView(const NSView&) = delete;
  NSView& operator=(const NSView&) = delete;

  // The dynamic type's name without its namespace ("NSButton", "CardView").
  std::string className() const;
  // True for the library's own classes, false for an application's subclasses.
  bool isSystemProvided() const;

  std::string identifier;

  Rect frame() const { return frame_; }
  // Keeps the bounds' origin; a new size resizes the subviews by their masks and asks for layout.
  virtual void setFrame(Rect frame);
  void setFrameSize(Size size) { setFrame({frame_.origin(), size}); }
  Rect bounds() const { return {bounds_, frame_.size()}; }
  void setBoundsOrigin(Point origin) { bounds_ = origin; }
  virtual bool isFlipped() const { return false; }

  const std::vector<std::shared_ptr<NSView>>& subviews() const { return subviews_; }
  NSView* superview() const { return superview_; }
  // Adds on top (front); a view already elsewhere leaves its old superview.
  void addSubview(std::shared_ptr<NSView> view);
  void removeFromSuperview();
  bool isDescendantOf(const NSView& view) const;
  NSWindow* window() const;

  // A rectangle of this view's coordinates in `view`'s (the top of the hierarchy's base coordinates when null).
  Rect convertRect(Rect rect, const NSView* toView) const;
  Rect convertRectFrom(Rect rect, const NSView* fromView) const;
  Point convertPoint(Point point, const NSView* toView) const;

  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  bool isHiddenOrHasHiddenAncestor() const;
  double alphaValue() const { return alpha_; }
  void setAlphaValue(double alpha) { alpha_ = alpha; }
  unsigned autoresizingMask = NSAutoresizingMaskOptions::none;
  bool autoresizesSubviews = true;

  bool needsLayout() const { return needsLayout_; }
  void setNeedsLayout(bool needs = true) { needsLayout_ = needs; }
  // Places the subviews; the default places nothing (the masks did on resize).
  virtual void layout() {}
  // Lays out this view when it needs it, then its subviews, top down.
  void layoutSubtreeIfNeeded();

  virtual Size intrinsicContentSize() const { return {NSViewNoIntrinsicMetric, NSViewNoIntrinsicMetric}; }
  // The intrinsic size where it has one, else the arranged content's, else the subviews' box.
  Size fittingSize() const;
  virtual Rect alignmentRectForFrame(Rect frame) const { return frame; }

  std::optional<NSAppearance> appearance;
  NSAppearance effectiveAppearance() const;

  // Text measuring of this hierarchy; the process's when none is set on the view or above.
  void setTextMeasuring(std::shared_ptr<TextMeasuring> measuring) { measuring_ = std::move(measuring); }
  TextMeasuring& textMeasuring() const;

  // Draws this view (not its subviews) in its own coordinates, top-left origin.
  virtual void draw(const ui::DrawContext& context, Rect dirtyRect) const;
  // Draws the visible subtree under `rect` of the bounds into a new bitmap of
  // the rectangle's size rounded up, at `scale` pixels a point.
  NSBitmapImageRep cacheDisplay(Rect rect, double scale = 1) const;
  // The frontmost visible descendant (or this view) under a point of the superview's coordinates.
  NSView* hitTest(Point point);

 protected:
  // The size of the view's arranged content; the subviews' box (from the origin to their farthest edges) by default.
  virtual Size arrangedFittingSize() const;
  friend class NSWindow;
  NSWindow* window_ = nullptr;

 private:
  void resizeSubviews(Size oldSize);
  void resizeWithOldSuperviewSize(Size oldSize, Size newSize);
  Rect toSuperview(Rect rect) const;
  Rect fromSuperview(Rect rect) const;
  void drawTree(cairo_t* cairo, ui::FontLibrary& fonts, double scale, const NSView& root) const;

  Rect frame_;
  Point bounds_;
  std::vector<std::shared_ptr<NSView>> subviews_;
  NSView* superview_ = nullptr;
  bool hidden_ = false;
  double alpha_ = 1;
  bool needsLayout_ = true;
  std::shared_ptr<TextMeasuring> measuring_;
};

// Makes a view of a widget class.
template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace quorbelui::platform::widgets
