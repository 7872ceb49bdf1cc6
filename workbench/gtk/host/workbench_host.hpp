#pragma once
// The page host: finds the page in a page bundle folder, builds the web view
// and the bridge, attaches them and starts loading the page. Hosts share
// nothing but a store passed to several; several may live in one process.

#include <filesystem>
#include <memory>
#include <optional>

#include "workbench/core/bridge/workbench_bridge.hpp"
#include "workbench/core/page/desktop_services.hpp"
#include "workbench/core/resources/workbench_settings.hpp"
#include "workbench/core/runs/check_runner.hpp"
#include "workbench/core/setup/workbench_setup_installer.hpp"
#include "workbench/core/store/workbench_store.hpp"
#include "workbench/gtk/host/webkit_page_view.hpp"

namespace quorbelui::workbench {

struct WorkbenchHost {
  std::shared_ptr<WorkbenchStore> store;
  std::shared_ptr<WebKitPageView> view;
  std::shared_ptr<WorkbenchBridge> bridge;
  // The command-line program this host runs checks with and installs.
  std::filesystem::path executable;

  // What a host is built from besides its store and size.
  struct Options {
    // The page bundle folder: one page layout and its settings.json.
    std::filesystem::path bundle;
    // Absent: standardExecutable().
    std::optional<std::filesystem::path> executable;
    // Absent: the standard installer of the programs beside the executable.
    std::optional<WorkbenchSetupInstaller> installer;
    // Absent: the GTK desktop services.
    std::shared_ptr<DesktopServices> desktop;
    // Absent: the project check runtime.
    CheckRunner runner;
    // Where run profile roots are made; absent: the bridge's default.
    std::optional<std::filesystem::path> temporaryDirectory;
  };

  // Builds the host with a view of the given size and starts loading the
  // page; returns before the page has loaded. Throws what
  // WorkbenchResources::directory throws, and then builds nothing.
  static WorkbenchHost init(std::shared_ptr<WorkbenchStore> store, int width, int height, Options options);

  // The script that tells the page which of its links have an address:
  // window.quorbeluiSettings = {"docsAvailable": ..., "feedbackAvailable": ...}.
  static std::string settingsScript(const WorkbenchSettings& settings);

  // The program "quorbelui" beside the running executable, links resolved.
  static std::filesystem::path standardExecutable();
};

}  // namespace quorbelui::workbench
