#include <algorithm>
#include <optional>

#include <gtk/gtk.h>
#include <sys/utsname.h>
#include <webkit2/webkit2.h>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "workbench/core/motion/workbench_motion_recorder.hpp"
#include "workbench/core/motion/workbench_motion_resources.hpp"
#include "workbench/gtk/acceptance/gtk_motion_window.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

extern char** environ;

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace acceptance_report {

constexpr std::string_view kFinalTree = "final-tree.json";
constexpr std::string_view kNegativeTree = "negative-tree.json";
constexpr int kFinalViewportWidth = 1160;
constexpr int kFinalViewportHeight = 800;
constexpr std::string_view kUnavailable = "unavailable";
const std::vector<std::string> kLimits = {"DOM programmatic input, not OS hardware input",
                                          "PNG paint requires separate independent review",
                                          "No Accessibility, native chooser/menu or notification assertion"};

using Json = foundation::JsonTree;

// The digest of the file's bytes; "" when it cannot be read.
std::string optionalDigest(const fs::path& file) {
  try {
    return foundation::sha256Hex(foundation::readFile(file));
  } catch (const std::exception&) {
    return "";
  }
}

template <class Texts>
Json textList(const Texts& texts) {
  Json::Array list;
  for (const auto& text : texts) list.emplace_back(std::string(text));
  return Json(std::move(list));
}

Json dictionaryList(const std::vector<Json::Object>& items) {
  Json::Array list;
  for (const Json::Object& item : items) list.emplace_back(item);
  return Json(std::move(list));
}

std::string operatingSystem() {
  struct utsname name;
  if (::uname(&name) != 0) return std::string(kUnavailable);
  return std::string(name.sysname) + " " + name.release + " " + name.version;
}

std::string webkitVersion() {
  return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
         std::to_string(webkit_get_micro_version());
}

std::vector<std::string> environmentNames() {
  std::vector<std::string> names;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view variable(*entry);
    names.emplace_back(variable.substr(0, variable.find('=')));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace acceptance_report

using namespace acceptance_report;

std::vector<GtkWindow*> WorkbenchAcceptance::applicationWindows(bool withMotionWindow) {
  GtkWidget* motionWindow = nullptr;
  if (auto* hostWindow = dynamic_cast<GtkMotionWindow*>(motionResources().window().get()))
    motionWindow = withMotionWindow ? nullptr : hostWindow->widget();
  std::vector<GtkWindow*> windows;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    // The toolkit keeps one tooltip window per display for the life of the
    // process, whoever showed the tooltip: it is no window of the run.
    if (GTK_IS_OFFSCREEN_WINDOW(window) || GTK_WIDGET(window) == motionWindow ||
        gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_TOOLTIP)
      continue;
    windows.push_back(window);
  }
  g_list_free(toplevels);
  return windows;
}

void WorkbenchAcceptance::writeReport(const std::string& status, const std::optional<std::string>& error) {
  const std::string finalTree = optionalDigest(root / kFinalTree);
  const std::string history = foundation::sha256Hex(foundation::readFile(root / acceptance_texts::stateFile));
  const std::string negativeTree = optionalDigest(root / kNegativeTree);

  std::int64_t visibleWindows = 0;
  for (GtkWindow* window : applicationWindows(false))
    if (gtk_widget_get_mapped(GTK_WIDGET(window)) || gtk_window_is_active(window)) ++visibleWindows;
  const std::int64_t frontmostBefore = initialFocus.value_or(-1);

  Json::Object motion{
      {"schema", 1},
      {"host_mode", motionHost},
      {"samples", dictionaryList(motionRecorder().samples())},
      {"initial_frontmost_pid", frontmostBefore},
      {"initial_cursor", Json::Object{{"x", initialCursor.x}, {"y", initialCursor.y}}},
      {"final_native", nativeState()},
      {"accessibility_changes", dictionaryList(accessibilityChanges)},
      {"accessibility_changes_dropped", accessibilityChangesDropped},
      {"operating_system", operatingSystem()},
      {"webkit_bundle_version", webkitVersion()},
      {"environment_variable_names", textList(environmentNames())},
  };
  Json::Object report{
      {"assertions", assertions},
      {"cleanup", Json::Object{{"bridge_shutdown_awaited", true}, {"visible_windows", visibleWindows}}},
      {"error", error.value_or("")},
      {"final_tree",
       Json::Object{{"path", std::string(kFinalTree)},
                    {"sha256", finalTree},
                    {"viewport", Json::Object{{"width", kFinalViewportWidth}, {"height", kFinalViewportHeight}}}}},
      {"frontmost_after", std::int64_t(frontmostProcess().value_or(-1))},
      {"frontmost_before", frontmostBefore},
      {"history", Json::Object{{"path", std::string(acceptance_texts::stateFile)}, {"sha256", history}}},
      {"limits", textList(kLimits)},
      {"loaded_page", loadedPage},
      {"motion_diagnostics", std::move(motion)},
      {"negative_tree", Json::Object{{"path", std::string(kNegativeTree)}, {"sha256", negativeTree}}},
      {"phases", dictionaryList(phases)},
      {"required_phase_ids", textList(acceptance_texts::requiredPhaseIds)},
      {"run_id", runID},
      {"schema", 1},
      {"snapshots", dictionaryList(snapshots)},
      {"status", status},
  };
  const std::string bytes = foundation::jsonText(Json(std::move(report)), foundation::JsonStyle::pretty);
  // Whole or not at all, and never over a file: a failed "pass" report
  // leaves the name free for the "unavailable" one.
  if (!foundation::writeFileExclusively(root / acceptance_texts::reportFile, bytes, foundation::kPrivateFileMode))
    throw Failure(acceptance_texts::refusingOverwrite);
}

}  // namespace quorbelui::workbench
