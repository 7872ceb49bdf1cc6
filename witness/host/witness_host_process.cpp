#include "witness/host/witness_host_process.hpp"

#include <algorithm>

#include <unistd.h>

#include "platform/foundation/number_text.hpp"
#include "witness/host/witness_host_error.hpp"

namespace quorbelui::witness {
namespace {

constexpr double kLaunchMargin = 10;

}  // namespace

std::vector<std::string> WitnessHostProcess::arguments(const std::string& scenario, double readyTimeout) const {
  std::vector<std::string> out = argumentPrefix;
  out.push_back(scenario);
  out.push_back(foundation::platformDescription(std::max(lifetime, readyTimeout + kLaunchMargin)));
  return out;
}

SemanticNode WitnessHostProcess::readTree(const std::string&, double) const {
  if (::access(executable.c_str(), X_OK) != 0) throw WitnessHostError::missingExecutable(executable.string());
  throw WitnessHostError::unreadable(executable.string());
}

}  // namespace quorbelui::witness
