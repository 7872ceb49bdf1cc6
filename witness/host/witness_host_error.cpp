#include "witness/host/witness_host_error.hpp"

#include <string_view>

namespace quorbelui::witness {
namespace {

constexpr std::string_view kHostUnavailableLead = "the witness host process is unavailable: ";
constexpr std::string_view kHostMissingExecutable = "no host executable at ";
constexpr std::string_view kHostInvalidScenario = "invalid scenario name '";
constexpr std::string_view kHostLaunchFailed = "could not launch host: ";
constexpr std::string_view kHostNeverAppeared = "the host process never appeared";

}  // namespace

WitnessHostError::WitnessHostError(Case c, const std::string& text)
    : Error(std::string(kHostUnavailableLead) + text), case_(c) {}

WitnessHostError WitnessHostError::missingExecutable(const std::string& path) {
  return {Case::missingExecutable, std::string(kHostMissingExecutable) + path};
}

WitnessHostError WitnessHostError::invalidScenario(const std::string& name) {
  return {Case::invalidScenario, std::string(kHostInvalidScenario) + name + "'"};
}

WitnessHostError WitnessHostError::launchFailed(const std::string& error) {
  return {Case::launchFailed, std::string(kHostLaunchFailed) + error};
}

WitnessHostError WitnessHostError::neverAppeared() { return {Case::neverAppeared, std::string(kHostNeverAppeared)}; }

}  // namespace quorbelui::witness
