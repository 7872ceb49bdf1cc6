#include "platform/widgets/containers/box_and_tabs.hpp"

#include "platform/widgets/view/draw_style.hpp"

namespace quorbelui::platform::widgets {

namespace {

constexpr double kBoxInset = 8;

}  // namespace

NSBox::NSBox(Rect frame) : NSView(frame) { setContentView(std::make_shared<NSView>()); }

void NSBox::setContentView(std::shared_ptr<NSView> view) {
  if (content_) content_->removeFromSuperview();
  content_ = std::move(view);
  if (content_) addSubview(content_);
}

void NSBox::layout() {
  if (!content_) return;
  Rect b = bounds();
  content_->setFrame({kBoxInset, kBoxInset, std::max(0.0, b.width - 2 * kBoxInset),
                      std::max(0.0, b.height - 2 * kBoxInset - titleHeight())});
}

Size NSBox::arrangedFittingSize() const {
  Size inner = content_ ? content_->fittingSize() : Size{};
  return {inner.width + 2 * kBoxInset, inner.height + 2 * kBoxInset + titleHeight()};
}

void NSBox::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = DrawStyle::of(effectiveAppearance());
  Rect border{0, titleHeight(), dirty.width, dirty.height - titleHeight()};
  fillRounded(context, border, 6, s.windowBackground);
  strokeRounded(context, border, 6, s.separator);
  drawString(context, title, NSFont::systemFont(11), {kBoxInset, 0, dirty.width - kBoxInset, titleHeight()},
             s.secondaryLabel, true);
}

void NSTabView::addTabViewItem(NSTabViewItem item) {
  items_.push_back(std::move(item));
  if (selected_ < 0) selectTabViewItem(0);
}

void NSTabView::selectTabViewItem(int index) {
  if (index < 0 || index >= int(items_.size())) return;
  if (selected_ >= 0 && items_[std::size_t(selected_)].view) items_[std::size_t(selected_)].view->removeFromSuperview();
  selected_ = index;
  if (auto& view = items_[std::size_t(index)].view) addSubview(view);
  setNeedsLayout();
}

void NSTabView::layout() {
  if (selected_ < 0 || !items_[std::size_t(selected_)].view) return;
  Rect b = bounds();
  items_[std::size_t(selected_)].view->setFrame({0, 0, b.width, std::max(0.0, b.height - tabBarHeight)});
}

void NSTabView::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = DrawStyle::of(effectiveAppearance());
  strokeRounded(context, {0, tabBarHeight / 2, dirty.width, dirty.height - tabBarHeight / 2}, 6, s.separator);
  if (items_.empty()) return;
  double w = dirty.width / double(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Rect tab{w * double(i), 0, w, tabBarHeight};
    fillRounded(context, tab, 5, int(i) == selected_ ? s.accent : s.controlFill);
    drawString(context, items_[i].label, NSFont{}, tab, int(i) == selected_ ? s.onAccent : s.label, true,
               ui::TextAlignment::center);
  }
}

}  // namespace quorbelui::platform::widgets
