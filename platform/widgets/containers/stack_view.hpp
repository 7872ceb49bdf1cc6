#pragma once
// A stack of arranged views along one axis from its top or leading edge,
// with spacing and edge insets; `fill` gives each view its fitting length
// and shares the spare length among the views without an intrinsic length
// (none: it stays empty at the end), `fillEqually` gives all one length.
// Across the axis a view takes its fitting size, or the whole inner width
// when it has no intrinsic one. Hidden arranged views take no room.

#include <vector>

#include "platform/ui/geometry.hpp"
#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

enum class NSUserInterfaceLayoutOrientation { horizontal, vertical };
enum class NSStackViewDistribution { fill, fillEqually };

struct NSEdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
};

class NSStackView : public NSView {
 public:
  using NSView::NSView;
  static std::shared_ptr<NSStackView> stack(std::vector<std::shared_ptr<NSView>> views,
                                            NSUserInterfaceLayoutOrientation orientation =
                                                NSUserInterfaceLayoutOrientation::vertical);

  NSUserInterfaceLayoutOrientation orientation = NSUserInterfaceLayoutOrientation::horizontal;
  NSStackViewDistribution distribution = NSStackViewDistribution::fill;
  double spacing = 8;
  NSEdgeInsets edgeInsets;

  const std::vector<std::shared_ptr<NSView>>& arrangedSubviews() const { return arranged_; }
  void addArrangedSubview(std::shared_ptr<NSView> view);
  bool isFlipped() const override { return true; }
  void layout() override;

 protected:
  Size arrangedFittingSize() const override;

 private:
  std::vector<NSView*> shown() const;
  std::vector<std::shared_ptr<NSView>> arranged_;
};

}  // namespace quorbelui::platform::widgets
