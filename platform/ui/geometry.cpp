#include "platform/ui/geometry.hpp"

#include <limits>

namespace quorbelui::platform::ui {

ProposedSize ProposedSize::infinity() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  return {kInf, kInf};
}

Size ProposedSize::replacingUnspecifiedDimensions(Size by) const {
  return {width.value_or(by.width), height.value_or(by.height)};
}

double defaultGuideValue(HorizontalAlignment guide, double width) {
  switch (guide) {
    case HorizontalAlignment::leading: return 0;
    case HorizontalAlignment::center: return width / 2;
    case HorizontalAlignment::trailing: return width;
  }
  return 0;
}

double defaultGuideValue(VerticalAlignment guide, double height) {
  switch (guide) {
    case VerticalAlignment::top: return 0;
    case VerticalAlignment::center: return height / 2;
    case VerticalAlignment::bottom: return height;
  }
  return 0;
}

EdgeInsets EdgeInsets::on(EdgeSet edges, double length) {
  return {edges.contains(Edge::top) ? length : 0, edges.contains(Edge::leading) ? length : 0,
          edges.contains(Edge::bottom) ? length : 0, edges.contains(Edge::trailing) ? length : 0};
}

}  // namespace quorbelui::platform::ui
