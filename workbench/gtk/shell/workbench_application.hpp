#pragma once
// The workbench program's application: one GtkApplication whose single
// window shows the packaged page, unless "--acceptance-config" hands the
// process to the acceptance run. Launch builds the menus, the store, the
// page host and the window, in that order; every way of quitting (the
// window's close button, Quit, SIGTERM, SIGINT) starts one deferred
// termination that ends the process only after the bridge has shut down.
// GTK thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/core/bridge/workbench_bridge.hpp"
#include "workbench/gtk/host/main_loop_source.hpp"
#include "workbench/gtk/host/webkit_page_view.hpp"

typedef struct _GtkApplication GtkApplication;
typedef struct _GtkWidget GtkWidget;

namespace quorbelui::workbench {

namespace shell_texts {
inline constexpr std::string_view applicationId = "dev.quorbelui.workbench";
inline constexpr std::string_view windowTitle = "QuorbelUI";
inline constexpr std::string_view projectNotLoaded = "QuorbelUI could not load the requested project";
inline constexpr std::string_view resourcesNotLoaded = "QuorbelUI resources could not be loaded";
inline constexpr int contentWidth = 1160;
inline constexpr int contentHeight = 800;
inline constexpr int minimumWidth = 760;
inline constexpr int minimumHeight = 600;
}  // namespace shell_texts

// One Edit menu action: the editing command it runs in the page view.
struct EditAction;

class WorkbenchApplication {
 public:
  // `arguments` is the process's argument list, program path first.
  // `pageBundle` absent: the bundle of the running program.
  explicit WorkbenchApplication(std::vector<std::string> arguments,
                                std::optional<std::filesystem::path> pageBundle = std::nullopt);
  ~WorkbenchApplication();
  WorkbenchApplication(const WorkbenchApplication&) = delete;
  WorkbenchApplication& operator=(const WorkbenchApplication&) = delete;

  // Runs the application until it ends; the process's exit status.
  int run();

  // The set-up menu item: asks the bridge for the set-up view; nothing without a bridge.
  void openSetupWizard();
  // Starts the deferred termination once; later requests add nothing.
  void requestTermination();

  // Empty until launch has built them.
  GtkWidget* window() const { return window_; }
  const std::shared_ptr<WebKitPageView>& view() const { return view_; }

  // Whether "--acceptance-config" stands anywhere in the arguments.
  static bool acceptanceMode(const std::vector<std::string>& arguments);
  // The project path following the first "--project", when one follows.
  static std::optional<std::string> projectArgument(const std::vector<std::string>& arguments);

 private:
  static void onActivate(GtkApplication*, void* self);
  void launch();
  void installMenus();
  bool buildHost();
  void buildWindow();
  void watchSignals();
  void finish(int status);

  std::vector<std::string> arguments_;
  std::optional<std::filesystem::path> pageBundle_;
  GtkApplication* application_ = nullptr;
  GtkWidget* window_ = nullptr;
  std::shared_ptr<WebKitPageView> view_;
  std::shared_ptr<WorkbenchBridge> bridge_;
  std::unique_ptr<MainLoopSource> loopSource_;
  std::vector<unsigned> signalSources_;
  // The Edit actions' data, owned by their signal connections.
  std::vector<EditAction*> editActions_;
  bool launched_ = false;
  bool terminating_ = false;
  int status_ = 0;
};

}  // namespace quorbelui::workbench
