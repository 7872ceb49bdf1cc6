#pragma once
// devices.json of a state folder: read whole, seeded when missing, and
// changed only under the folder's file lock, through an atomic rename, so
// that concurrent calls of the stand-in never lose each other's changes and
// readers never see half a file.

#include <functional>
#include <string_view>

#include "simulator/tests/programs/sim_standin/device_record.hpp"
#include "simulator/tests/programs/sim_standin/standin_home.hpp"

namespace quorbelui::sim_standin {

class DeviceStore {
 public:
  explicit DeviceStore(StandinHome home) : home_(std::move(home)) {}

  const StandinHome& home() const { return home_; }
  // The state as it is now; a missing file is seeded first.
  DeviceState load() const;
  // Runs `change` on the current state under the lock and writes what it
  // leaves; a change that throws writes nothing. Returns the state written.
  DeviceState update(const std::function<void(DeviceState&)>& change) const;

 private:
  // The file's state; none when the file is missing.
  std::optional<DeviceState> read() const;

  StandinHome home_;
};

// The device a query names: its UDID in any letter case, "booted" for the
// first booted device, or its exact name. Fails with a StandinError.
DeviceRecord& findDevice(DeviceState& state, std::string_view query);
const DeviceRecord& findDevice(const DeviceState& state, std::string_view query);

}  // namespace quorbelui::sim_standin
