#pragma once
// The titled box around a content view, and the tab view that shows the view
// of its selected tab under a row of tab labels.

#include <string>
#include <vector>

#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

class NSBox : public NSView {
 public:
  explicit NSBox(Rect frame = {});
  std::string title;
  std::shared_ptr<NSView> contentView() const { return content_; }
  void setContentView(std::shared_ptr<NSView> view);
  // The content view fills the box inside its border and under its title.
  void layout() override;
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;

 protected:
  Size arrangedFittingSize() const override;

 private:
  double titleHeight() const { return title.empty() ? 0 : 18; }
  std::shared_ptr<NSView> content_;
};

struct NSTabViewItem {
  std::string label;
  std::shared_ptr<NSView> view;
};

class NSTabView : public NSView {
 public:
  using NSView::NSView;
  static constexpr double tabBarHeight = 24;
  const std::vector<NSTabViewItem>& tabViewItems() const { return items_; }
  void addTabViewItem(NSTabViewItem item);
  int indexOfSelectedItem() const { return selected_; }
  // Shows the item's view in place of the previous one.
  void selectTabViewItem(int index);
  void layout() override;
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;

 private:
  std::vector<NSTabViewItem> items_;
  int selected_ = -1;
};

}  // namespace quorbelui::platform::widgets
