#include "workbench/gtk/host/workbench_host.hpp"

#include <system_error>

#include "workbench/core/resources/workbench_resources.hpp"
#include "platform/foundation/json_writer.hpp"
#include "workbench/gtk/host/gtk_desktop_services.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace {
constexpr const char* kProgramName = "quorbelui";
}  // namespace

std::string WorkbenchHost::settingsScript(const WorkbenchSettings& settings) {
  foundation::JsonWriter out;
  out.beginObject();
  out.key("docsAvailable");
  out.boolean(!settings.docsURL.empty());
  out.key("feedbackAvailable");
  out.boolean(!settings.feedbackURL.empty());
  out.endObject();
  return "window.quorbeluiSettings = Object.freeze(" + out.take() + ");";
}

fs::path WorkbenchHost::standardExecutable() {
  std::error_code error;
  fs::path running = fs::canonical("/proc/self/exe", error);
  if (error) running = fs::path("/proc/self/exe");
  return running.parent_path() / kProgramName;
}

WorkbenchHost WorkbenchHost::init(std::shared_ptr<WorkbenchStore> store, int width, int height, Options options) {
  const fs::path pageFolder = WorkbenchResources::directory(options.bundle);
  const fs::path page = pageFolder / WorkbenchResources::pageFileName;
  const fs::path executable = options.executable ? *options.executable : standardExecutable();

  WorkbenchSettings settings = WorkbenchSettings::read(options.bundle);

  auto view = WebKitPageView::create(width, height);
  view->addStartScript(settingsScript(settings));
  WorkbenchBridge::Setup setup;
  setup.store = store;
  setup.executable = executable;
  setup.page = page;
  setup.installer = std::move(options.installer);
  setup.settings = std::move(settings);
  setup.desktop = options.desktop ? std::move(options.desktop) : std::make_shared<GtkDesktopServices>();
  setup.runner = std::move(options.runner);
  setup.temporaryDirectory = std::move(options.temporaryDirectory);
  auto bridge = WorkbenchBridge::create(std::move(setup));
  bridge->attach(view);

  std::weak_ptr<WorkbenchBridge> weakBridge = bridge;
  view->setMessageHandler([weakBridge](std::string_view json) {
    if (auto bridge = weakBridge.lock()) bridge->handleMessage(json);
  });
  view->setNavigationPolicy([weakBridge](const std::optional<std::string>& uri, bool mainFrame) {
    auto bridge = weakBridge.lock();
    return bridge && bridge->allowsNavigation(uri, mainFrame);
  });
  view->loadPage(page);
  return WorkbenchHost{std::move(store), std::move(view), std::move(bridge), executable};
}

}  // namespace quorbelui::workbench
