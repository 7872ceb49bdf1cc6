#pragma once
// A bridge over a temporary page folder, state file and home, shown by a
// recording page at the trusted URI.

#include <memory>

#include "platform/foundation/file_io.hpp"
#include "workbench/core/bridge/workbench_bridge.hpp"
#include "workbench/core/tests/bridge/recording_page.hpp"
#include "workbench/core/tests/setup/setup_fixture.hpp"

namespace quorbelui::workbench::testing {

class BridgeFixture {
 public:
  explicit BridgeFixture(CheckRunner runner = {}, WorkbenchSettings settings = {}) {
    std::filesystem::create_directories(pageFolder);
    foundation::writeFileAtomically(pageFolder / "index.html", "<html></html>");
    store = std::make_shared<WorkbenchStore>(setup.root / "state/state.json");
    WorkbenchBridge::Setup given{store,
                                 setup.helpers / "quorbelui",
                                 pageFolder / "index.html",
                                 setup.installer(),
                                 std::move(settings),
                                 desktop,
                                 std::move(runner),
                                 setup.root / "tmp"};
    bridge = WorkbenchBridge::create(std::move(given));
    bridge->attach(page);
    page->shownURI = fileURI(pageFolder / "index.html");
  }

  // A project folder added and selected.
  std::filesystem::path addProject(const std::string& name) {
    std::filesystem::path folder = setup.root / "projects" / name;
    std::filesystem::create_directories(folder);
    store->addProject(folder);
    return std::filesystem::canonical(folder);
  }

  SetupHome setup;
  std::filesystem::path pageFolder = setup.root / "bundle/Resources";
  std::shared_ptr<WorkbenchStore> store;
  std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
  std::shared_ptr<PreparedDesktop> desktop = std::make_shared<PreparedDesktop>();
  std::shared_ptr<WorkbenchBridge> bridge;
};

}  // namespace quorbelui::workbench::testing
