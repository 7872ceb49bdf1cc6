#include "runtime/process/bounded_command_failure.hpp"

#include <string_view>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kTimeoutLead = "timed out after ";
constexpr std::string_view kTimeoutTail = " s";
constexpr std::string_view kExcessiveLead = "produced more output than the ";
constexpr std::string_view kExcessiveTail = "-byte limit";
constexpr std::string_view kTemporaryFileLead = "could not be given a capture file in the temporary folder: ";
constexpr std::string_view kInvalidLimits =
    "was not started: its time limit must be a positive finite number of seconds and its output limit at least one "
    "byte";
constexpr std::string_view kCancelled = "was stopped because its run was cancelled";

}  // namespace

BoundedCommandFailure::BoundedCommandFailure(Case c, const std::string& program, std::string reason)
    : Error(program + " " + reason), case_(c), reason_(std::move(reason)) {}

BoundedCommandFailure BoundedCommandFailure::timeout(const std::string& program, double seconds) {
  return {Case::timeout, program,
          std::string(kTimeoutLead) + foundation::formatNumber(seconds) + std::string(kTimeoutTail)};
}

BoundedCommandFailure BoundedCommandFailure::excessiveOutput(const std::string& program, std::int64_t limitBytes) {
  return {Case::excessiveOutput, program,
          std::string(kExcessiveLead) + std::to_string(limitBytes) + std::string(kExcessiveTail)};
}

BoundedCommandFailure BoundedCommandFailure::temporaryFile(const std::string& program, int errorNumber) {
  return {Case::temporaryFile, program, std::string(kTemporaryFileLead) + foundation::errorText(errorNumber)};
}

BoundedCommandFailure BoundedCommandFailure::invalidLimits(const std::string& program) {
  return {Case::invalidLimits, program, std::string(kInvalidLimits)};
}

BoundedCommandFailure BoundedCommandFailure::cancelled(const std::string& program) {
  return {Case::cancelled, program, std::string(kCancelled)};
}

}  // namespace quorbelui::cli
