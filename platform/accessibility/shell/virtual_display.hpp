#pragma once
// The one display every application of the bus shares: 1440 x 900 points,
// origin at the top-left corner, y growing downwards, the menu bar over
// y 0 to 25. Windows draw a 28-point title bar above their content.

#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::accessibility {

struct VirtualDisplay {
  static constexpr double width = 1440;
  static constexpr double height = 900;
  static constexpr double menuBarHeight = 25;
  static constexpr double titleBarHeight = 28;
  static constexpr double menuItemHeight = 22;
  static constexpr double menuWidth = 200;
  static ui::Rect bounds() { return {0, 0, width, height}; }
  static ui::Rect menuBar() { return {0, 0, width, menuBarHeight}; }
};

}  // namespace quorbelui::platform::accessibility
