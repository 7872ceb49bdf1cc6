#pragma once
// Menus of the shell: the menu bar's menus, the status items of the extras
// menu bar and pop-up (context) menus. Picking an item calls its action.

#include <functional>
#include <string>
#include <vector>

namespace quorbelui::platform::accessibility {

struct MenuItem {
  std::string title;
  std::function<void()> action;
  bool enabled = true;
};

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
};

}  // namespace quorbelui::platform::accessibility
