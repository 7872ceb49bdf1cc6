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

// The run profile roots in a temporary folder.
inline std::size_t profileRoots(const std::filesystem::path& folder) {
  std::size_t count = 0;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder, error))
    count += item.path().filename().string().starts_with("quorbelui-workbench-");
  return count;
}

}  // namespace quorbelui::workbench::testing
