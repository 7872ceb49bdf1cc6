#include "workbench/gtk/shell/workbench_menus.hpp"

#include <string>

#include <gio/gio.h>

namespace quorbelui::workbench {

namespace {

template <std::size_t N>
GMenu* buildMenu(const std::array<MenuItem, N>& items) {
  GMenu* menu = g_menu_new();
  GMenu* section = g_menu_new();
  for (const MenuItem& item : items) {
    if (item.startsSection) {
      g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
      g_object_unref(section);
      section = g_menu_new();
    }
    const std::string action = "app." + std::string(item.action);
    g_menu_append(section, std::string(item.title).c_str(), action.c_str());
  }
  g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
  g_object_unref(section);
  return menu;
}

}  // namespace

GMenu* buildWorkbenchMenuBar() {
  GMenu* bar = g_menu_new();
  GMenu* application = buildMenu(workbench_menus::applicationItems);
  GMenu* edit = buildMenu(workbench_menus::editItems);
  g_menu_append_submenu(bar, std::string(workbench_menus::applicationMenuTitle).c_str(), G_MENU_MODEL(application));
  g_menu_append_submenu(bar, std::string(workbench_menus::editMenuTitle).c_str(), G_MENU_MODEL(edit));
  g_object_unref(application);
  g_object_unref(edit);
  return bar;
}

}  // namespace quorbelui::workbench
