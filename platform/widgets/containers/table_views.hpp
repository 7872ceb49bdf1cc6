#pragma once
// Row-based views: the table (one text column, a row view per row), the
// outline (a table whose rows have levels) and the collection (items in a grid).

#include <string>
#include <vector>

#include "platform/widgets/controls/ns_control.hpp"

namespace quorbelui::platform::widgets {

class NSTableRowView : public NSView {
 public:
  using NSView::NSView;
  bool isSelected = false;
  bool isFlipped() const override { return true; }
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

class NSTableView : public NSControl {
 public:
  using NSControl::NSControl;
  double rowHeight = 24;
  int selectedRow = -1;
  const std::vector<std::string>& rows() const { return rows_; }
  // Replaces the rows; their row views follow at the next layout.
  void setRows(std::vector<std::string> rows);
  int numberOfRows() const { return int(rows_.size()); }
  bool isFlipped() const override { return true; }
  Size intrinsicContentSize() const override { return {NSViewNoIntrinsicMetric, rowHeight * double(rows_.size())}; }
  void layout() override;
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;

 protected:
  virtual double indentation(std::size_t) const { return 0; }

 private:
  std::vector<std::string> rows_;
};

class NSOutlineView : public NSTableView {
 public:
  using NSTableView::NSTableView;
  // The level of each row, 0 at the top; missing levels are 0.
  std::vector<int> levels;
  double indentationPerLevel = 16;

 protected:
  double indentation(std::size_t row) const override {
    return row < levels.size() ? indentationPerLevel * levels[row] : 0;
  }
};

class NSCollectionView : public NSView {
 public:
  using NSView::NSView;
  Size itemSize{80, 80};
  double spacing = 8;
  // Places the subviews (the items) in rows of the item size.
  void layout() override;
  bool isFlipped() const override { return true; }
};

}  // namespace quorbelui::platform::widgets
