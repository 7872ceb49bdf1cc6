// The acceptance run's services: native state samples, artefact files, the
// motion recorder and resources, accessibility change sampling, the run
// frame and the host shutdown.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <gtk/gtk.h>

#include "platform/foundation/file_error.hpp"
#include "workbench/core/motion/accessibility_change_log.hpp"
#include "workbench/core/motion/workbench_motion_recorder.hpp"
#include "workbench/core/motion/workbench_motion_resources.hpp"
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

// Writes all the bytes to the descriptor; false with errno set when it cannot.
bool writeAllTo(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

}  // namespace

Dictionary WorkbenchAcceptance::nativeState() {
  const desktop_state::Point cursor = desktop_state::cursor();
  const double uptime = desktop_state::uptimeSeconds();
  const bool reducedMotion = desktop_state::reducedMotion();
  const std::int32_t frontmost = desktop_state::frontmostPid();
  std::int64_t visible = 0;
  for (GtkWindow* window : applicationWindows(false))
    if (gtk_widget_get_mapped(GTK_WIDGET(window))) ++visible;
  std::int64_t key = 0;
  for (GtkWindow* window : applicationWindows(true))
    if (gtk_window_is_active(window)) ++key;
  // A view in its carrier has no window.
  GtkWidget* toplevel = gtk_widget_get_toplevel(host.view->widget());
  const bool hasWindow = GTK_IS_WINDOW(toplevel) && !ViewCarrier::isCarrier(toplevel);
  return Dictionary{
      {"uptime_seconds", uptime},
      {"os_reduced_motion", reducedMotion},
      {"frontmost_pid", std::int64_t(frontmost)},
      {"cursor", Dictionary{{"x", cursor.x}, {"y", cursor.y}}},
      {"visible_windows", visible},
      {"key_windows", key},
      {"view_has_window", hasWindow},
      {"view_window_visible", hasWindow && gtk_widget_get_mapped(toplevel)},
      {"view_window_key", hasWindow && gtk_window_is_active(GTK_WINDOW(toplevel))},
  };
}

void WorkbenchAcceptance::writeArtifact(std::string_view bytes, const std::string& name) {
  const std::filesystem::path target = root / name;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    throw foundation::FileError::cannotWrite(target, EINVAL);
  const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) throw foundation::FileError::cannotWrite(target, errno);
  const int file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  const int openError = errno;
  ::close(folder);
  if (file < 0) {
    if (openError == EEXIST) throw Failure(acceptance_texts::refusingOverwrite);
    throw foundation::FileError::cannotWrite(target, openError);
  }
  const bool written = writeAllTo(file, bytes);
  const int writeError = errno;
  if (::close(file) != 0 && written) throw foundation::FileError::cannotWrite(target, errno);
  if (!written) throw foundation::FileError::cannotWrite(target, writeError);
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

std::vector<GtkWindow*> WorkbenchAcceptance::applicationWindows(bool withMotionWindow) {
  GtkWidget* motionWindow = nullptr;
  if (auto* window = dynamic_cast<GtkMotionWindow*>(motionResources().window().get())) motionWindow = window->widget();
  std::vector<GtkWindow*> windows;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    GtkWidget* widget = GTK_WIDGET(item->data);
    if (ViewCarrier::isCarrier(widget)) continue;
    if (!withMotionWindow && widget == motionWindow) continue;
    windows.push_back(GTK_WINDOW(widget));
  }
  g_list_free(toplevels);
  return windows;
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

void WorkbenchAcceptance::run(std::stop_token stopToken) {
  stop = std::move(stopToken);
  WorkbenchMotionResources* resources = onGtkThread([this] { return &motionResources(); });
  resources->withCleanup([this] { runPhases(); }, [this] { shutdownHost(); });
}

void WorkbenchAcceptance::shutdownHost() {
  try {
    awaitOnGtkThread<void>([this](std::shared_ptr<std::promise<void>> promise) {
      host.bridge->shutdown([promise] { promise->set_value(); });
    });
  } catch (const std::exception&) {
    // The shutdown cannot fail; a bridge that throws has nothing left to end.
  }
}

}  // namespace quorbelui::workbench
