#include "workbench/gtk/acceptance/desktop_focus.hpp"

#include <gtk/gtk.h>

namespace quorbelui::workbench {

std::optional<std::int32_t> frontmostProcess() {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GdkWindow* active = gdk_screen_get_active_window(gdk_screen_get_default());
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!active) return std::nullopt;
  GdkAtom type = GDK_NONE;
  gint format = 0;
  gint length = 0;
  guchar* data = nullptr;
  const gboolean found =
      gdk_property_get(active, gdk_atom_intern_static_string("_NET_WM_PID"), gdk_atom_intern_static_string("CARDINAL"),
                       0, 1, FALSE, &type, &format, &length, &data);
  g_object_unref(active);
  std::optional<std::int32_t> process;
  // Format-32 properties come as longs on the client side.
  if (found && data && format == 32 && length >= gint(sizeof(long)))
    process = std::int32_t(*reinterpret_cast<const long*>(data));
  g_free(data);
  return process;
}

ScreenPoint pointerLocation() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return {};
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  gint x = 0;
  gint y = 0;
  if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
  GdkRectangle primary{0, 0, 0, 0};
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (monitor) gdk_monitor_get_geometry(monitor, &primary);
  return ScreenPoint{double(x - primary.x), double(primary.y + primary.height - y)};
}

}  // namespace quorbelui::workbench
