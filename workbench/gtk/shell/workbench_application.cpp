#include "workbench/gtk/shell/workbench_application.hpp"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iterator>

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "workbench/core/log/workbench_log.hpp"
#include "workbench/core/store/workbench_store.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"
#include "workbench/gtk/host/workbench_host.hpp"
#include "workbench/gtk/host/bundle_lookup.hpp"
#include "workbench/gtk/shell/workbench_menus.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;
using namespace shell_texts;

struct EditAction {
  WebKitPageView* view;
  std::string command;
};

namespace {

constexpr std::string_view kProjectOption = "--project";
constexpr std::string_view kAcceptanceOption = "--acceptance-config";

void runEditingCommand(GSimpleAction*, GVariant*, gpointer data) {
  auto* edit = static_cast<EditAction*>(data);
  if (!edit->view || !edit->view->widget()) return;
  webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(edit->view->widget()), edit->command.c_str());
}

}  // namespace

WorkbenchApplication::WorkbenchApplication(std::vector<std::string> arguments, std::optional<fs::path> pageBundle)
    : arguments_(std::move(arguments)), pageBundle_(std::move(pageBundle)) {
  application_ = gtk_application_new(std::string(applicationId).c_str(), G_APPLICATION_NON_UNIQUE);
  g_signal_connect(application_, "activate", G_CALLBACK(&WorkbenchApplication::onActivate), this);
}

WorkbenchApplication::~WorkbenchApplication() {
  for (unsigned source : signalSources_) g_source_remove(source);
  if (window_) gtk_widget_destroy(window_);
  bridge_.reset();
  view_.reset();
  loopSource_.reset();
  g_object_unref(application_);
}

std::optional<std::string> WorkbenchApplication::projectArgument(const std::vector<std::string>& arguments) {
  auto option = std::find(arguments.begin(), arguments.end(), kProjectOption);
  if (option == arguments.end() || std::next(option) == arguments.end()) return std::nullopt;
  return *std::next(option);
}

bool WorkbenchApplication::acceptanceMode(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), kAcceptanceOption) != arguments.end();
}

int WorkbenchApplication::run() {
  // The acceptance run takes the process: no menu, store, host or window.
  if (acceptanceMode(arguments_)) WorkbenchAcceptance::runMain(arguments_);
  // The application's own options are read from arguments_; GApplication
  // sees the program path alone so that it refuses none of them.
  std::string program = arguments_.empty() ? std::string("QuorbelUIWorkbench") : arguments_.front();
  char* argv[] = {program.data(), nullptr};
  const int status = g_application_run(G_APPLICATION(application_), 1, argv);
  return status_ != 0 ? status_ : status;
}

void WorkbenchApplication::onActivate(GtkApplication*, void* self) { static_cast<WorkbenchApplication*>(self)->launch(); }

void WorkbenchApplication::launch() {
  if (launched_) return;
  launched_ = true;
  loopSource_ = std::make_unique<MainLoopSource>();
  watchSignals();
  installMenus();
  if (!buildHost()) return;
  buildWindow();
}

void WorkbenchApplication::installMenus() {
  GActionMap* actions = G_ACTION_MAP(application_);
  auto add = [&](const MenuItem& item, GCallback callback, gpointer data, GClosureNotify destroy) {
    const std::string name(item.action);
    GSimpleAction* action = g_simple_action_new(name.c_str(), nullptr);
    g_signal_connect_data(action, "activate", callback, data, destroy, GConnectFlags(0));
    g_action_map_add_action(actions, G_ACTION(action));
    g_object_unref(action);
    const std::string detailed = "app." + name;
    const std::string accelerator(item.accelerator);
    const char* accelerators[] = {accelerator.c_str(), nullptr};
    gtk_application_set_accels_for_action(application_, detailed.c_str(), accelerators);
  };
  add(workbench_menus::applicationItems[0],
      G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer self) {
        static_cast<WorkbenchApplication*>(self)->openSetupWizard();
      }),
      this, nullptr);
  add(workbench_menus::applicationItems[1],
      G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer self) {
        static_cast<WorkbenchApplication*>(self)->requestTermination();
      }),
      this, nullptr);
  for (const MenuItem& item : workbench_menus::editItems) {
    // The view does not exist yet: the action reads it when it runs.
    auto* edit = new EditAction{nullptr, std::string(item.editingCommand)};
    add(item, G_CALLBACK(+[](GSimpleAction* a, GVariant* p, gpointer data) { runEditingCommand(a, p, data); }),
        edit, +[](gpointer data, GClosure*) { delete static_cast<EditAction*>(data); });
    editActions_.push_back(edit);
  }
  GMenu* bar = buildWorkbenchMenuBar();
  gtk_application_set_menubar(application_, G_MENU_MODEL(bar));
  g_object_unref(bar);
}

bool WorkbenchApplication::buildHost() {
  auto store = std::make_shared<WorkbenchStore>();
  if (auto project = projectArgument(arguments_)) {
    try {
      store->addProject(fs::absolute(*project));
    } catch (const std::exception&) {
      logLine(projectNotLoaded);
    }
  }
  try {
    const fs::path executable = runningExecutable();
    const fs::path mainBundle = mainBundleFor(executable);
    WorkbenchHost::Options options;
    options.bundle = pageBundle_ ? *pageBundle_ : pageBundleFolder(mainBundle, &moduleResourceBundle);
    options.executable = commandLineProgram(mainBundle, executable);
    WorkbenchHost host = WorkbenchHost::init(std::move(store), contentWidth, contentHeight, std::move(options));
    view_ = host.view;
    bridge_ = host.bridge;
  } catch (const MissingPageBundle& missing) {
    logLine(missing.what());
    finish(1);
    return false;
  } catch (const std::exception&) {
    logLine(resourcesNotLoaded);
    finish(1);
    return false;
  }
  for (EditAction* edit : editActions_) edit->view = view_.get();
  return true;
}

void WorkbenchApplication::buildWindow() {
  window_ = gtk_application_window_new(application_);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, std::string(windowTitle).c_str());
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  GtkWidget* page = view_->widget();
  // The page may be as small as the minimum from the start; the window opens
  // with the content size for it. What the menu bar takes is known once the
  // window is realized, before it is shown.
  gtk_widget_set_size_request(page, minimumWidth, minimumHeight);
  gtk_container_add(GTK_CONTAINER(window_), page);
  gtk_widget_show_all(page);
  gtk_widget_realize(window_);
  int smallestWidth = 0;
  int smallestHeight = 0;
  gtk_widget_get_preferred_width(window_, &smallestWidth, nullptr);
  gtk_widget_get_preferred_height(window_, &smallestHeight, nullptr);
  gtk_window_set_default_size(window, contentWidth + smallestWidth - minimumWidth,
                              contentHeight + smallestHeight - minimumHeight);
  g_signal_connect(window_, "delete-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                     static_cast<WorkbenchApplication*>(self)->requestTermination();
                     return TRUE;
                   }),
                   this);
  gtk_widget_show_all(window_);
  gtk_window_present(window);
}

void WorkbenchApplication::watchSignals() {
  auto onSignal = +[](gpointer self) -> gboolean {
    static_cast<WorkbenchApplication*>(self)->requestTermination();
    return G_SOURCE_CONTINUE;
  };
  for (int signal : {SIGTERM, SIGINT}) signalSources_.push_back(g_unix_signal_add(signal, onSignal, this));
}

void WorkbenchApplication::openSetupWizard() {
  if (bridge_) bridge_->openSetup(false);
}

void WorkbenchApplication::requestTermination() {
  if (terminating_) return;
  terminating_ = true;
  if (!bridge_) return finish(0);
  bridge_->shutdown([this] { finish(0); });
}

void WorkbenchApplication::finish(int status) {
  if (status != 0) status_ = status;
  g_application_quit(G_APPLICATION(application_));
}

}  // namespace quorbelui::workbench
