#include "simulator/tests/programs/sim_standin/device_store.hpp"

#include <cerrno>
#include <filesystem>

#include "simulator/tests/programs/sim_standin/standin_error.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/file_lock.hpp"

namespace quorbelui::sim_standin {
namespace {

// More than a state of three devices could ever need.
constexpr std::size_t kMaxStateBytes = std::size_t(1) << 20;

template <class State>
auto& findIn(State& state, std::string_view query) {
  if (query == "booted") {
    for (auto& device : state.devices)
      if (device.isBooted()) return device;
    throw StandinError::noneBooted();
  }
  for (auto& device : state.devices)
    if (foundation::toLowerCase(device.udid) == foundation::toLowerCase(query)) return device;
  for (auto& device : state.devices)
    if (device.name == query) return device;
  throw StandinError::unknownDevice(std::string(query));
}

}  // namespace

std::optional<DeviceState> DeviceStore::read() const {
  std::filesystem::path file = home_.devicesFile();
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return std::nullopt;
  try {
    std::string text = foundation::readFile(file, kMaxStateBytes);
    foundation::JsonDocument document = foundation::parseJson(text);
    return deviceStateFromJson(document.root(), foundation::JsonPath());
  } catch (const Error& failure) {
    throw StandinError::stateCorrupt(file.string(), failure.what());
  }
}

DeviceState DeviceStore::load() const {
  if (std::optional<DeviceState> state = read()) return *state;
  return update([](DeviceState&) {});
}

DeviceState DeviceStore::update(const std::function<void(DeviceState&)>& change) const {
  foundation::ExclusiveFileLock lock(home_.lockFile(), foundation::kPrivateFileMode);
  DeviceState state = read().value_or(seededState());
  change(state);
  foundation::writeFileAtomically(home_.devicesFile(), foundation::jsonDocument(state, foundation::JsonStyle::pretty),
                                  foundation::kPrivateFileMode);
  return state;
}

DeviceRecord& findDevice(DeviceState& state, std::string_view query) { return findIn(state, query); }

const DeviceRecord& findDevice(const DeviceState& state, std::string_view query) { return findIn(state, query); }

}  // namespace quorbelui::sim_standin
