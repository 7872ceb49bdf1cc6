#pragma once
// An item of a view's context menu (`View::contextMenu`). A right click on the
// view, or the AXShowMenu action of its element, hands the items and a point
// to the host's context-menu handler, which shows them and calls the action
// of the one picked.

#include <functional>
#include <string>

namespace quorbelui::platform::ui {

struct ContextMenuItem {
  std::string title;
  bool enabled = true;
  std::function<void()> action;
};

}  // namespace quorbelui::platform::ui
