#include "platform/widgets/view/ns_view.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

namespace quorbelui::platform::widgets {

namespace {

constexpr std::string_view kLibraryNamespace = "quorbelui::platform::widgets::";

std::string demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

// A margin or size of one axis that follows the superview: the change is shared among the flexible parts.
void resizeAxis(double& origin, double& size, double oldSuper, double newSuper, bool minFlexible, bool sizeFlexible,
                bool maxFlexible) {
  double delta = newSuper - oldSuper;
  int parts = int(minFlexible) + int(sizeFlexible) + int(maxFlexible);
  if (parts == 0 || delta == 0) return;
  double share = delta / parts;
  if (minFlexible) origin += share;
  if (sizeFlexible) size = std::max(0.0, size + share);
}

}  // namespace

NSView::NSView(Rect frame) : frame_(frame) {}

NSView::~NSView() {
  for (auto& view : subviews_) view->superview_ = nullptr;
}

std::string NSView::className() const {
  std::string name = demangled(typeid(*this));
  std::size_t at = name.rfind("::");
  return at == std::string::npos ? name : name.substr(at + 2);
}

bool NSView::isSystemProvided() const {
  std::string name = demangled(typeid(*this));
  return name.starts_with(kLibraryNamespace) && name.find("::", kLibraryNamespace.size()) == std::string::npos;
}

void NSView::setFrame(Rect frame) {
  Size old = frame_.size();
  frame_ = frame;
  if (old != frame.size()) {
    needsLayout_ = true;
    if (autoresizesSubviews) resizeSubviews(old);
  }
}

void NSView::resizeSubviews(Size oldSize) {
  for (auto& view : subviews_) view->resizeWithOldSuperviewSize(oldSize, frame_.size());
}

void NSView::resizeWithOldSuperviewSize(Size oldSize, Size newSize) {
  using M = NSAutoresizingMaskOptions;
  if (autoresizingMask == M::none) return;
  Rect f = frame_;
  resizeAxis(f.x, f.width, oldSize.width, newSize.width, autoresizingMask & M::minXMargin,
             autoresizingMask & M::width, autoresizingMask & M::maxXMargin);
  // Margins are named bottom-up; a flipped superview measures y from its top.
  bool flipped = superview_ && superview_->isFlipped();
  bool lowFlexible = autoresizingMask & (flipped ? M::maxYMargin : M::minYMargin);
  bool highFlexible = autoresizingMask & (flipped ? M::minYMargin : M::maxYMargin);
  resizeAxis(f.y, f.height, oldSize.height, newSize.height, lowFlexible, autoresizingMask & M::height, highFlexible);
  setFrame(f);
}

void NSView::addSubview(std::shared_ptr<NSView> view) {
  if (!view || view.get() == this) return;
  view->removeFromSuperview();
  view->superview_ = this;
  subviews_.push_back(std::move(view));
  needsLayout_ = true;
}

void NSView::removeFromSuperview() {
  if (!superview_) return;
  auto& siblings = superview_->subviews_;
  NSView* self = this;
  std::erase_if(siblings, [self](const std::shared_ptr<NSView>& v) { return v.get() == self; });
  superview_ = nullptr;
}

bool NSView::isDescendantOf(const NSView& view) const {
  for (const NSView* v = this; v; v = v->superview_)
    if (v == &view) return true;
  return false;
}

NSWindow* NSView::window() const {
  const NSView* top = this;
  while (top->superview_) top = top->superview_;
  return top->window_;
}

Rect NSView::toSuperview(Rect r) const {
  bool superFlipped = superview_ && superview_->isFlipped();
  double x = frame_.x + (r.x - bounds_.x);
  double dy = r.y - bounds_.y;
  double y = isFlipped() == superFlipped ? frame_.y + dy : frame_.y + frame_.height - dy - r.height;
  return {x, y, r.width, r.height};
}

Rect NSView::fromSuperview(Rect r) const {
  bool superFlipped = superview_ && superview_->isFlipped();
  double x = r.x - frame_.x + bounds_.x;
  double dy = isFlipped() == superFlipped ? r.y - frame_.y : frame_.y + frame_.height - r.y - r.height;
  return {x, dy + bounds_.y, r.width, r.height};
}

Rect NSView::convertRect(Rect rect, const NSView* toView) const {
  if (toView == this) return rect;
  // Up to the top of the hierarchy, then down to the target.
  for (const NSView* v = this; v; v = v->superview_) {
    if (v == toView) return rect;
    rect = v->toSuperview(rect);
  }
  return toView ? toView->convertRectFrom(rect, nullptr) : rect;
}

Rect NSView::convertRectFrom(Rect rect, const NSView* fromView) const {
  if (fromView) rect = fromView->convertRect(rect, nullptr);
  std::vector<const NSView*> chain;
  for (const NSView* v = this; v; v = v->superview_) chain.push_back(v);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->fromSuperview(rect);
  return rect;
}

Point NSView::convertPoint(Point point, const NSView* toView) const {
  return convertRect({point.x, point.y, 0, 0}, toView).origin();
}

bool NSView::isHiddenOrHasHiddenAncestor() const {
  for (const NSView* v = this; v; v = v->superview_)
    if (v->hidden_) return true;
  return false;
}

void NSView::layoutSubtreeIfNeeded() {
  if (needsLayout_) {
    needsLayout_ = false;
    layout();
  }
  for (std::size_t i = 0; i < subviews_.size(); ++i) subviews_[i]->layoutSubtreeIfNeeded();
}

Size NSView::fittingSize() const {
  Size intrinsic = intrinsicContentSize();
  if (intrinsic.width != NSViewNoIntrinsicMetric && intrinsic.height != NSViewNoIntrinsicMetric) return intrinsic;
  Size arranged = arrangedFittingSize();
  return {intrinsic.width != NSViewNoIntrinsicMetric ? intrinsic.width : arranged.width,
          intrinsic.height != NSViewNoIntrinsicMetric ? intrinsic.height : arranged.height};
}

Size NSView::arrangedFittingSize() const {
  Size box;
  for (const auto& view : subviews_) {
    Rect f = view->frame_;
    if (f.width == 0 && f.height == 0) {
      // A subview without a frame of its own counts with its fitting size.
      Size fit = view->fittingSize();
      f = {f.origin(), fit};
    }
    box.width = std::max(box.width, f.maxX());
    box.height = std::max(box.height, f.maxY());
  }
  return box;
}

NSAppearance NSView::effectiveAppearance() const {
  for (const NSView* v = this; v; v = v->superview_)
    if (v->appearance) return *v->appearance;
  return {};
}

TextMeasuring& NSView::textMeasuring() const {
  for (const NSView* v = this; v; v = v->superview_)
    if (v->measuring_) return *v->measuring_;
  return systemTextMeasuring();
}

void NSView::draw(const ui::DrawContext&, Rect) const {}

NSBitmapImageRep NSView::cacheDisplay(Rect rect, double scale) const {
  NSBitmapImageRep out;
  out.width = int(std::ceil(rect.width * scale));
  out.height = int(std::ceil(rect.height * scale));
  if (out.width <= 0 || out.height <= 0) return {};
  // Cairo draws straight into the bitmap's bytes (native-endian premultiplied
  // ARGB, four bytes a pixel without padding), which are then put in RGBA order.
  out.samples.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(out.samples.data(), CAIRO_FORMAT_ARGB32, out.width,
                                                                 out.height, out.width * 4);
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, scale, scale);
  // The rectangle's top-left corner at the bitmap's.
  Rect top = isFlipped() ? rect : Rect(rect.x, bounds().height - rect.maxY() + bounds_.y * 2, rect.width, rect.height);
  cairo_translate(cairo, -top.x, -top.y);
  drawTree(cairo, systemTextMeasuring().fonts(), scale, *this);
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  // Native-endian ARGB words to RGBA bytes: on a little-endian host, red and blue trade places.
  static_assert(std::endian::native == std::endian::little);
  for (std::size_t i = 0; i < out.samples.size(); i += 4) {
    std::uint32_t argb;
    std::memcpy(&argb, out.samples.data() + i, 4);
    std::uint32_t rgba = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
    std::memcpy(out.samples.data() + i, &rgba, 4);
  }
  return out;
}

void NSView::drawTree(cairo_t* cairo, ui::FontLibrary& fonts, double scale, const NSView& root) const {
  if (hidden_ || alpha_ <= 0) return;
  Rect inRoot = convertRect(bounds(), &root);
  Rect top = root.isFlipped() ? inRoot : Rect(inRoot.x, root.bounds().maxY() - inRoot.maxY() + root.bounds_.y,
                                              inRoot.width, inRoot.height);
  cairo_save(cairo);
  cairo_rectangle(cairo, top.x, top.y, top.width, top.height);
  cairo_clip(cairo);
  if (alpha_ < 1) cairo_push_group(cairo);
  cairo_save(cairo);
  cairo_translate(cairo, top.x, top.y);
  draw(ui::DrawContext(cairo, fonts, scale, 0), {0, 0, top.width, top.height});
  cairo_restore(cairo);
  for (const auto& view : subviews_) view->drawTree(cairo, fonts, scale, root);
  if (alpha_ < 1) {
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, alpha_);
  }
  cairo_restore(cairo);
}

NSView* NSView::hitTest(Point point) {
  if (hidden_ || alpha_ <= 0) return nullptr;
  Rect local = fromSuperview({point.x, point.y, 0, 0});
  Rect b = bounds();
  if (local.x < b.x || local.y < b.y || local.x >= b.maxX() || local.y >= b.maxY()) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
    if (NSView* hit = (*it)->hitTest(local.origin())) return hit;
  return this;
}

}  // namespace quorbelui::platform::widgets
