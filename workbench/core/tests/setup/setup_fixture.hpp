#pragma once
// A temporary home with a helpers folder holding two small executable
// programs, and an installer over them.

#include <filesystem>
#include <map>
#include <string>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/setup/workbench_setup_installer.hpp"

namespace quorbelui::workbench::testing {

class SetupHome {
 public:
  SetupHome() {
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(applications);
    std::filesystem::create_directories(helpers);
    for (const char* name : {"quorbelui", "quorbelui-discover"})
      foundation::writeFileAtomically(helpers / name, std::string("#!/bin/sh\necho ") + name + "\n", 0755);
  }

  std::map<std::string, std::string> environment(std::string path = "/usr/bin:/bin") const {
    return {{"HOME", home.string()},
            {"PATH", path},
            {"XDG_DATA_HOME", (home / ".local/share").string()},
            {"XDG_CONFIG_HOME", (home / ".config").string()}};
  }

  WorkbenchSetupInstaller installer(std::string path = "/usr/bin:/bin",
                                    std::optional<std::filesystem::path> usrLocalBin = std::nullopt) const {
    return WorkbenchSetupInstaller({helpers, home, applications, usrLocalBin, std::nullopt, environment(path)});
  }

  quorbelui::testing::TemporaryFolder root{"workbench-setup"};
  std::filesystem::path home = root / "home";
  std::filesystem::path applications = root / "Applications";
  std::filesystem::path helpers = root / "bundle/Helpers";
};

}  // namespace quorbelui::workbench::testing
