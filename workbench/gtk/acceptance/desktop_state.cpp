#include "workbench/gtk/acceptance/desktop_state.hpp"

#include <sys/utsname.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/foundation/file_io.hpp"
#include "web/parse_double.hpp"

namespace quorbelui::workbench::desktop_state {

namespace {

constexpr const char* kUptimeFile = "/proc/uptime";
constexpr std::size_t kUptimeBytes = 256;

Display* x11Display() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  return GDK_DISPLAY_XDISPLAY(display);
}

// The first item of a 32-bit property of the window (a window id or a pid).
std::optional<unsigned long> cardinalProperty(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return std::nullopt;
  if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &items, &after, &data) !=
      Success)
    return std::nullopt;
  std::optional<unsigned long> value;
  if (data != nullptr && actualType == type && format == 32 && items == 1)
    value = *reinterpret_cast<unsigned long*>(data);
  if (data != nullptr) XFree(data);
  return value;
}

}  // namespace

Point cursor() {
  Display* display = x11Display();
  if (display == nullptr) return {};
  Window root = DefaultRootWindow(display);
  Window rootReturn = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask)) return {};
  GdkMonitor* primary = gdk_display_get_primary_monitor(gdk_display_get_default());
  if (primary == nullptr) primary = gdk_display_get_monitor(gdk_display_get_default(), 0);
  if (primary == nullptr) return {};
  GdkRectangle area;
  gdk_monitor_get_geometry(primary, &area);
  const double scale = gdk_monitor_get_scale_factor(primary);
  // X counts from the top; points count from the primary monitor's bottom.
  return {rootX / scale - area.x, area.y + area.height - rootY / scale};
}

double uptimeSeconds() {
  try {
    const std::string text = foundation::readFilePrefix(kUptimeFile, kUptimeBytes);
    const std::string first = text.substr(0, text.find(' '));
    return web::parseDouble(first).value_or(0);
  } catch (const std::exception&) {
    return 0;
  }
}

bool reducedMotion() {
  gboolean enabled = TRUE;
  g_object_get(gtk_settings_get_default(), "gtk-enable-animations", &enabled, nullptr);
  return enabled == FALSE;
}

std::int32_t frontmostPid() {
  Display* display = x11Display();
  if (display == nullptr) return -1;
  const std::optional<unsigned long> active =
      cardinalProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (!active || *active == 0) return -1;
  const std::optional<unsigned long> pid = cardinalProperty(display, Window(*active), "_NET_WM_PID", XA_CARDINAL);
  if (!pid || *pid == 0 || *pid > 0x7fffffffUL) return -1;
  return std::int32_t(*pid);
}

std::string operatingSystemVersion() {
  struct utsname names;
  if (uname(&names) != 0) return "unavailable";
  return std::string(names.sysname) + " " + names.release + " " + names.version;
}

std::string webKitVersion() {
  return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
         std::to_string(webkit_get_micro_version());
}

}  // namespace quorbelui::workbench::desktop_state
