#include "platform/widgets/containers/table_views.hpp"

#include <algorithm>

#include "platform/widgets/controls/text_views.hpp"

namespace quorbelui::platform::widgets {

void NSTableRowView::draw(const ui::DrawContext& context, Rect dirty) const {
  if (isSelected) fillRect(context, dirty, DrawStyle::of(effectiveAppearance()).accent);
}

void NSTableView::setRows(std::vector<std::string> rows) {
  rows_ = std::move(rows);
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  for (const std::string& text : rows_) {
    auto row = std::make_shared<NSTableRowView>();
    row->addSubview(NSTextField::label(text));
    addSubview(row);
  }
  setNeedsLayout();
}

void NSTableView::layout() {
  double width = bounds().width;
  for (std::size_t i = 0; i < subviews().size(); ++i) {
    auto* row = dynamic_cast<NSTableRowView*>(subviews()[i].get());
    if (!row) continue;
    row->isSelected = int(i) == selectedRow;
    row->setFrame({0, rowHeight * double(i), width, rowHeight});
    if (!row->subviews().empty()) {
      double indent = 6 + indentation(i);
      row->subviews().front()->setFrame({indent, 3, std::max(0.0, width - indent - 6), rowHeight - 6});
    }
  }
}

void NSTableView::draw(const ui::DrawContext& context, Rect dirty) const {
  fillRect(context, dirty, style().textBackground);
}

void NSCollectionView::layout() {
  double width = bounds().width;
  int perRow = std::max(1, int((width + spacing) / (itemSize.width + spacing)));
  for (std::size_t i = 0; i < subviews().size(); ++i) {
    int row = int(i) / perRow, column = int(i) % perRow;
    subviews()[i]->setFrame({column * (itemSize.width + spacing), row * (itemSize.height + spacing), itemSize.width,
                             itemSize.height});
  }
}

}  // namespace quorbelui::platform::widgets
