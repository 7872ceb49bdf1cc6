// The acceptance run's services: native state samples, artefact files, the
// motion recorder and resources, accessibility change sampling and the
// placing of each host's view.
#include <gtk/gtk.h>

#include "workbench/core/motion/accessibility_change_log.hpp"
#include "workbench/core/motion/workbench_motion_recorder.hpp"
#include "workbench/core/motion/workbench_motion_resources.hpp"
#include "workbench/gtk/acceptance/artifact_file.hpp"
#include "workbench/gtk/acceptance/desktop_state.hpp"
#include "workbench/gtk/acceptance/gtk_motion_window.hpp"
#include "workbench/gtk/acceptance/gtk_settings_notifications.hpp"
#include "workbench/gtk/acceptance/view_carrier.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

namespace quorbelui::workbench {

namespace {

namespace acceptance_services_texts {
constexpr std::string_view kInvisibleWindow = "invisible-window";
constexpr std::string_view kOffscreenWindow = "offscreen-window";
}  // namespace acceptance_services_texts
using Dictionary = WorkbenchAcceptance::Dictionary;

WorkbenchMotionResources::HostMode hostModeNamed(std::string_view text) {
  if (text == acceptance_services_texts::kInvisibleWindow) return WorkbenchMotionResources::HostMode::invisibleWindow;
  if (text == acceptance_services_texts::kOffscreenWindow) return WorkbenchMotionResources::HostMode::offscreenWindow;
  return WorkbenchMotionResources::HostMode::detached;
}

}  // namespace

Dictionary WorkbenchAcceptance::nativeState() {
  const ScreenPoint cursor = pointerLocation();
  const double uptime = desktop_state::uptimeSeconds();
  const bool reducedMotion = desktop_state::reducedMotion();
  const std::int64_t frontmost = frontmostProcess().value_or(-1);
  std::int64_t visible = 0;
  for (GtkWindow* window : applicationWindows(false))
    if (gtk_widget_get_mapped(GTK_WIDGET(window))) ++visible;
  std::int64_t key = 0;
  for (GtkWindow* window : applicationWindows(true))
    if (gtk_window_is_active(window)) ++key;
  // A view in its carrier has no window; an offscreen window is never visible.
  GtkWidget* toplevel = gtk_widget_get_toplevel(host.view->widget());
  const bool hasWindow = GTK_IS_WINDOW(toplevel) && !ViewCarrier::isCarrier(toplevel);
  const bool windowVisible = hasWindow && gtk_widget_get_mapped(toplevel) && !GTK_IS_OFFSCREEN_WINDOW(toplevel);
  return Dictionary{
      {"uptime_seconds", uptime},
      {"os_reduced_motion", reducedMotion},
      {"frontmost_pid", frontmost},
      {"cursor", Dictionary{{"x", cursor.x}, {"y", cursor.y}}},
      {"visible_windows", visible},
      {"key_windows", key},
      {"view_has_window", hasWindow},
      {"view_window_visible", windowVisible},
      {"view_window_key", hasWindow && gtk_window_is_active(GTK_WINDOW(toplevel))},
  };
}

void WorkbenchAcceptance::writeArtifact(std::string_view bytes, const std::string& name) {
  writeArtifactFile(root, name, bytes);
}

WorkbenchMotionRecorder& WorkbenchAcceptance::motionRecorder() {
  if (!motionRecorder_) {
    // The phases observe on the run thread; the native samples are taken on
    // the GTK thread.
    motionRecorder_ = std::make_shared<WorkbenchMotionRecorder>(
        [this] { return onGtkThread([this] { return nativeState(); }); },
        [this](std::string_view bytes, const std::string& name) { writeArtifact(bytes, name); });
  }
  return *motionRecorder_;
}

WorkbenchMotionResources& WorkbenchAcceptance::motionResources() {
  if (!motionResources_) {
    const WorkbenchMotionResources::HostMode mode = hostModeNamed(motionHost);
    motionResources_ = std::make_shared<WorkbenchMotionResources>(
        mode, WorkbenchMotionPublisher{std::make_shared<GtkSettingsNotifications>(), kReduceMotionSetting},
        GtkMotionWindow::factory(mode), [this] { recordAccessibilityChange(); });
  }
  return *motionResources_;
}

void WorkbenchAcceptance::recordAccessibilityChange() {
  recordAccessibilityChangeSample(accessibilityChanges, accessibilityChangesDropped, [this] { return nativeState(); });
}

void WorkbenchAcceptance::attachHost() {
  GtkWidget* view = host.view->widget();
  carrier.reset();
  carrier = std::make_shared<ViewCarrier>(view);
  int width = 0;
  int height = 0;
  gtk_widget_get_size_request(view, &width, &height);
  motionResources().attach(*host.view, WorkbenchMotionRect{0, 0, double(width), double(height)});
}

}  // namespace quorbelui::workbench
