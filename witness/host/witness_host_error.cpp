#include "witness/host/witness_host_error.hpp"

#include <string_view>

namespace quorbelui::witness {
namespace {

constexpr std::string_view kLead = "the witness host process is unavailable: ";
constexpr std::string_view kMissingExecutable = "no host executable at ";
constexpr std::string_view kInvalidScenario = "invalid scenario name '";
constexpr std::string_view kLaunchFailed = "could not launch host: ";
constexpr std::string_view kNeverAppeared = "the host process never appeared";

}  // namespace

WitnessHostError::WitnessHostError(Case c, const std::string& text) : Error(std::string(kLead) + text), case_(c) {}

WitnessHostError WitnessHostError::missingExecutable(const std::string& path) {
  return {Case::missingExecutable, std::string(kMissingExecutable) + path};
}

WitnessHostError WitnessHostError::invalidScenario(const std::string& name) {
  return {Case::invalidScenario, std::string(kInvalidScenario) + name + "'"};
}

WitnessHostError WitnessHostError::launchFailed(const std::string& error) {
  return {Case::launchFailed, std::string(kLaunchFailed) + error};
}

WitnessHostError WitnessHostError::neverAppeared() { return {Case::neverAppeared, std::string(kNeverAppeared)}; }

}  // namespace quorbelui::witness
