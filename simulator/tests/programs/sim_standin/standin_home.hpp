#pragma once
// The stand-in's state folder, named by QUORBELUI_SIM_STANDIN_HOME: made 0700
// when missing, and used only when it is a folder of this user (its mode is
// then set to 0700). It holds the device state, the call log and the optional
// fault settings.

#include <filesystem>

namespace quorbelui::sim_standin {

inline constexpr const char* kHomeVariable = "QUORBELUI_SIM_STANDIN_HOME";

class StandinHome {
 public:
  // The folder of the environment, prepared; fails with a StandinError.
  static StandinHome fromEnvironment();
  // The given folder, prepared; fails with a StandinError.
  static StandinHome at(const std::filesystem::path& folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path devicesFile() const { return folder_ / "devices.json"; }
  std::filesystem::path lockFile() const { return folder_ / "devices.lock"; }
  std::filesystem::path callsFile() const { return folder_ / "calls.jsonl"; }
  std::filesystem::path faultsFile() const { return folder_ / "faults.json"; }

 private:
  explicit StandinHome(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path folder_;
};

}  // namespace quorbelui::sim_standin
