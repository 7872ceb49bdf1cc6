#include "process-guardian/process/owned_command_failure.hpp"

#include <string>

namespace quorbelui::guardian {
namespace {

// The failure has no sentence of its own: callers wrap it ("spawn failed: ...")
// or print it, so its text is the case's name, with the errno of a system failure.
std::string text(OwnedCommandFailure::Case c, std::int32_t errnoValue) {
  switch (c) {
    case OwnedCommandFailure::Case::system: return "system(" + std::to_string(errnoValue) + ")";
    case OwnedCommandFailure::Case::invalidLaunch: return "invalidLaunch";
    case OwnedCommandFailure::Case::guardianCleanupTimeout: return "guardianCleanupTimeout";
    case OwnedCommandFailure::Case::guardianUnavailable: return "guardianUnavailable";
  }
  return {};
}

}  // namespace

OwnedCommandFailure::OwnedCommandFailure(Case c, std::int32_t errnoValue)
    : Error(text(c, errnoValue)), case_(c), errno_(errnoValue) {}

OwnedCommandFailure OwnedCommandFailure::system(std::int32_t errnoValue) { return {Case::system, errnoValue}; }
OwnedCommandFailure OwnedCommandFailure::invalidLaunch() { return {Case::invalidLaunch, 0}; }
OwnedCommandFailure OwnedCommandFailure::guardianCleanupTimeout() { return {Case::guardianCleanupTimeout, 0}; }
OwnedCommandFailure OwnedCommandFailure::guardianUnavailable() { return {Case::guardianUnavailable, 0}; }

}  // namespace quorbelui::guardian
