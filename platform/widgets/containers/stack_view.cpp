#include "platform/widgets/containers/stack_view.hpp"

#include <algorithm>

namespace quorbelui::platform::widgets {

namespace {

bool vertical(NSUserInterfaceLayoutOrientation o) { return o == NSUserInterfaceLayoutOrientation::vertical; }
double along(Size s, bool v) { return v ? s.height : s.width; }
double across(Size s, bool v) { return v ? s.width : s.height; }

}  // namespace

std::shared_ptr<NSStackView> NSStackView::stack(std::vector<std::shared_ptr<NSView>> views,
                                                NSUserInterfaceLayoutOrientation orientation) {
  auto stack = std::make_shared<NSStackView>();
  stack->orientation = orientation;
  for (auto& view : views) stack->addArrangedSubview(std::move(view));
  return stack;
}

void NSStackView::addArrangedSubview(std::shared_ptr<NSView> view) {
  arranged_.push_back(view);
  addSubview(std::move(view));
}

std::vector<NSView*> NSStackView::shown() const {
  std::vector<NSView*> out;
  for (const auto& view : arranged_)
    if (!view->isHidden() && view->superview() == this) out.push_back(view.get());
  return out;
}

Size NSStackView::arrangedFittingSize() const {
  bool v = vertical(orientation);
  std::vector<NSView*> views = shown();
  double length = 0, breadth = 0, largest = 0;
  for (NSView* view : views) {
    Size fit = view->fittingSize();
    length += along(fit, v);
    largest = std::max(largest, along(fit, v));
    breadth = std::max(breadth, across(fit, v));
  }
  if (distribution == NSStackViewDistribution::fillEqually) length = largest * double(views.size());
  if (!views.empty()) length += spacing * double(views.size() - 1);
  double insetsAlong = v ? edgeInsets.top + edgeInsets.bottom : edgeInsets.left + edgeInsets.right;
  double insetsAcross = v ? edgeInsets.left + edgeInsets.right : edgeInsets.top + edgeInsets.bottom;
  length += insetsAlong;
  breadth += insetsAcross;
  return v ? Size{breadth, length} : Size{length, breadth};
}

void NSStackView::layout() {
  bool v = vertical(orientation);
  std::vector<NSView*> views = shown();
  if (views.empty()) return;
  Size size = bounds().size();
  double start = v ? edgeInsets.top : edgeInsets.left;
  double crossStart = v ? edgeInsets.left : edgeInsets.top;
  double inner = along(size, v) - start - (v ? edgeInsets.bottom : edgeInsets.right);
  double innerAcross = across(size, v) - crossStart - (v ? edgeInsets.right : edgeInsets.bottom);
  double available = std::max(0.0, inner - spacing * double(views.size() - 1));

  std::vector<double> lengths;
  std::vector<std::size_t> flexible;
  double used = 0;
  for (std::size_t i = 0; i < views.size(); ++i) {
    double length = along(views[i]->fittingSize(), v);
    if (along(views[i]->intrinsicContentSize(), v) == NSViewNoIntrinsicMetric) flexible.push_back(i);
    lengths.push_back(length);
    used += length;
  }
  if (distribution == NSStackViewDistribution::fillEqually) {
    std::fill(lengths.begin(), lengths.end(), available / double(views.size()));
  } else if (available > used && !flexible.empty()) {
    for (std::size_t i : flexible) lengths[i] += (available - used) / double(flexible.size());
  }
  double at = start;
  for (std::size_t i = 0; i < views.size(); ++i) {
    Size fit = views[i]->fittingSize();
    double breadth = across(views[i]->intrinsicContentSize(), v) == NSViewNoIntrinsicMetric
                         ? innerAcross
                         : std::min(across(fit, v), std::max(0.0, innerAcross));
    views[i]->setFrame(v ? Rect(crossStart, at, breadth, lengths[i]) : Rect(at, crossStart, lengths[i], breadth));
    at += lengths[i] + spacing;
  }
}

}  // namespace quorbelui::platform::widgets
