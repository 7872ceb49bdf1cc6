#include "witness/host/witness_host_error.hpp"

#include <string_view>

namespace quorbelui::witness {
namespace {

constexpr std::string_view kMissingExecutable = "no host executable at ";
constexpr std::string_view kUnreadableLead = "the window of the host at ";
constexpr std::string_view kUnreadableTail = " cannot be read: this system has no accessibility reader yet";

}  // namespace

WitnessHostError WitnessHostError::missingExecutable(const std::string& path) {
  return WitnessHostError(Case::missingExecutable, std::string(kMissingExecutable) + path);
}

WitnessHostError WitnessHostError::unreadable(const std::string& path) {
  return WitnessHostError(Case::unreadable, std::string(kUnreadableLead) + path + std::string(kUnreadableTail));
}

}  // namespace quorbelui::witness
