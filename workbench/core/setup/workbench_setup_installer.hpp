#pragma once
// Makes the bundled programs usable from a terminal and by coding agents:
// places quorbelui and quorbelui-discover in ~/.local/bin (and a system-wide
// program folder where that is safe), adds the PATH lines to the login
// shell's profile, records each placed program in the verified-builds
// ledger and connects the chosen agents; and reports how far that has gone.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/install/plugin_harness.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::workbench {

class WorkbenchSetupInstaller {
 public:
  struct AgentItem {
    std::string id;
    std::string name;
    bool detected = false;
    bool configured = false;
    bool operator==(const AgentItem&) const = default;
  };

  struct Status {
    bool cliInstalled = false;
    bool discoverInstalled = false;
    std::string cliInstallDir = "~/.local/bin";
    bool pathConfigured = false;
    bool runningFromDiskImage = false;
    bool setupCompleted = false;
    std::vector<AgentItem> agents;
    bool operator==(const Status&) const = default;
  };

  struct InstallResult {
    std::string cliPath;
    bool discoverInstalled = false;
    bool pathUpdated = false;
    std::vector<std::string> connectedAgents;
    Status status;
    bool operator==(const InstallResult&) const = default;
  };

  struct Places {
    std::filesystem::path helpersDirectory;
    std::filesystem::path homeDirectory;
    std::filesystem::path applicationsDirectory;
    std::optional<std::filesystem::path> usrLocalBinDirectory;
    // Absent: the standard ledger of the environment.
    std::optional<std::filesystem::path> ledger;
    std::map<std::string, std::string> environment;
  };

  explicit WorkbenchSetupInstaller(Places places);
  // The installer of the programs beside `executable`, for this process's
  // user and environment.
  static WorkbenchSetupInstaller standard(const std::filesystem::path& executable);

  const std::filesystem::path& helpersDirectory() const { return helpers_; }
  const std::filesystem::path& homeDirectory() const { return home_; }
  const std::filesystem::path& ledger() const { return ledger_; }
  std::filesystem::path localBinDirectory() const;
  bool runningFromDiskImage() const;

  // The agents offered, in the order of the agent list.
  static const std::vector<cli::PluginHarness>& localHarnesses();
  // Used when no target is given and none is detected.
  static const std::vector<cli::PluginHarness>& defaultTargets();

  Status inspect(bool setupCompleted) const;
  InstallResult install(const std::optional<std::vector<std::string>>& targetIDs, bool installCLI,
                        bool setupCompleted) const;

  bool isPathConfigured() const;
  // Writes the PATH lines where they are missing; true when a profile was written.
  bool ensurePathLines() const;
  // Places one program through a temporary name renamed over the destination.
  static void placeExecutable(const std::filesystem::path& source, const std::filesystem::path& destination,
                              bool copy);
  // Whether a system-wide program folder may receive the programs: it and
  // every ancestor owned by root or this user and writable by neither group
  // nor others; as root, only a root-owned target below the bundle's folder.
  bool mayPlaceSystemWide(const std::filesystem::path& folder) const;

  bool isDetected(cli::PluginHarness harness) const;
  std::vector<AgentItem> listAgents(const std::string& commandPath) const;
  std::vector<cli::PluginHarness> resolveTargets(const std::optional<std::vector<std::string>>& targetIDs) const;
  void connectAgents(const std::vector<cli::PluginHarness>& targets, const std::string& commandPath) const;
  // Adds the program's record to the ledger unless its digest is there.
  void recordVerifiedBuild(const std::filesystem::path& executable, std::string_view product) const;

 private:
  std::filesystem::path helpers_;
  std::filesystem::path home_;
  std::filesystem::path applications_;
  std::optional<std::filesystem::path> usrLocalBin_;
  std::filesystem::path ledger_;
  std::map<std::string, std::string> environment_;
};

void writeJson(foundation::JsonWriter& out, const WorkbenchSetupInstaller::AgentItem& item);
void writeJson(foundation::JsonWriter& out, const WorkbenchSetupInstaller::Status& status);
void writeJson(foundation::JsonWriter& out, const WorkbenchSetupInstaller::InstallResult& result);
WorkbenchSetupInstaller::Status workbenchSetupStatusFromJson(foundation::JsonValue json,
                                                             const foundation::JsonPath& path = {});
WorkbenchSetupInstaller::InstallResult workbenchInstallResultFromJson(foundation::JsonValue json,
                                                                      const foundation::JsonPath& path = {});

}  // namespace quorbelui::workbench
