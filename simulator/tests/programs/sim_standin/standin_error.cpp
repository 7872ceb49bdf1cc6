#include "simulator/tests/programs/sim_standin/standin_error.hpp"

namespace quorbelui::sim_standin {

StandinError StandinError::homeUnset() {
  return {Case::homeUnset, "QUORBELUI_SIM_STANDIN_HOME is not set; name the stand-in's state folder there"};
}

StandinError StandinError::homeUnusable(const std::string& path, const std::string& reason) {
  return {Case::homeUnusable, "cannot use the state folder '" + path + "': " + reason};
}

StandinError StandinError::stateCorrupt(const std::string& path, const std::string& reason) {
  return {Case::stateCorrupt, "device state '" + path + "' is unreadable: " + reason};
}

StandinError StandinError::usage(const std::string& detail) { return {Case::usage, "usage: " + detail}; }

StandinError StandinError::unknownDevice(const std::string& query) {
  return {Case::unknownDevice, "Invalid device: " + query};
}

StandinError StandinError::noneBooted() { return {Case::unknownDevice, "No devices are booted."}; }

StandinError StandinError::wrongState(const std::string& operation, const std::string& state) {
  return {Case::wrongState, "Unable to " + operation + " in current state: " + state};
}

StandinError StandinError::notInstalled(const std::string& bundleID) {
  return {Case::notInstalled, "The application '" + bundleID + "' is not installed on the device"};
}

StandinError StandinError::invalidValue(const std::string& what, const std::string& value) {
  return {Case::invalidValue, "Invalid " + what + ": '" + value + "'"};
}

StandinError StandinError::faultsInvalid(const std::string& reason) {
  return {Case::faultsInvalid, "faults.json is invalid: " + reason};
}

}  // namespace quorbelui::sim_standin
