#include "workbench/gtk/acceptance/desktop_state.hpp"

#include <string>

#include <gtk/gtk.h>

#include "platform/foundation/file_io.hpp"
#include "web/parse_double.hpp"
#include "workbench/gtk/acceptance/gtk_settings_notifications.hpp"

namespace quorbelui::workbench::desktop_state {

namespace {
constexpr const char* kUptimeFile = "/proc/uptime";
constexpr std::size_t kUptimeBytes = 256;
}  // namespace

double uptimeSeconds() {
  try {
    const std::string text = foundation::readFilePrefix(kUptimeFile, kUptimeBytes);
    return web::parseDouble(text.substr(0, text.find(' '))).value_or(0);
  } catch (const std::exception&) {
    return 0;
  }
}

bool reducedMotion() {
  gboolean enabled = TRUE;
  g_object_get(gtk_settings_get_default(), kReduceMotionSetting, &enabled, nullptr);
  return enabled == FALSE;
}

}  // namespace quorbelui::workbench::desktop_state
