#include "process-guardian/process/owned_command_failure.hpp"

#include <string_view>

#include "platform/foundation/file_error.hpp"

namespace quorbelui::guardian {
namespace {

constexpr std::string_view kManagingLead = "a child process could not be managed: ";
constexpr std::string_view kStartingLead = "could not start ";
constexpr std::string_view kStartingMiddle = ": ";
constexpr std::string_view kInvalidLaunch =
    "the request is invalid (an empty path or folder, a NUL byte in a text, a negative descriptor or grace period, "
    "or an operation meant for another kind of process)";
constexpr std::string_view kCleanupTimeout = "the process and its session did not end within the clean-up time";
constexpr std::string_view kGuardianUnavailable = "its process guardian ended before it did";

std::string reasonText(OwnedCommandFailure::Case c, std::int32_t errnoValue) {
  switch (c) {
    case OwnedCommandFailure::Case::system: return foundation::errorText(errnoValue);
    case OwnedCommandFailure::Case::invalidLaunch: return std::string(kInvalidLaunch);
    case OwnedCommandFailure::Case::guardianCleanupTimeout: return std::string(kCleanupTimeout);
    case OwnedCommandFailure::Case::guardianUnavailable: return std::string(kGuardianUnavailable);
  }
  return {};
}

std::string managing(OwnedCommandFailure::Case c, std::int32_t errnoValue) {
  return std::string(kManagingLead) + reasonText(c, errnoValue);
}

}  // namespace

OwnedCommandFailure::OwnedCommandFailure(Case c, std::int32_t errnoValue, const std::string& description)
    : Error(description), case_(c), errno_(errnoValue) {}

OwnedCommandFailure OwnedCommandFailure::system(std::int32_t errnoValue) {
  return {Case::system, errnoValue, managing(Case::system, errnoValue)};
}
OwnedCommandFailure OwnedCommandFailure::invalidLaunch() {
  return {Case::invalidLaunch, 0, managing(Case::invalidLaunch, 0)};
}
OwnedCommandFailure OwnedCommandFailure::guardianCleanupTimeout() {
  return {Case::guardianCleanupTimeout, 0, managing(Case::guardianCleanupTimeout, 0)};
}
OwnedCommandFailure OwnedCommandFailure::guardianUnavailable() {
  return {Case::guardianUnavailable, 0, managing(Case::guardianUnavailable, 0)};
}

OwnedCommandFailure OwnedCommandFailure::starting(const std::string& program) const {
  return {case_, errno_, std::string(kStartingLead) + program + std::string(kStartingMiddle) + reason()};
}

std::string OwnedCommandFailure::reason() const { return reasonText(case_, errno_); }

}  // namespace quorbelui::guardian
