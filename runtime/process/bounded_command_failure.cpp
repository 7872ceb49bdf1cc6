#include "runtime/process/bounded_command_failure.hpp"

#include <string>

namespace quorbelui::cli {
namespace {

std::string boundedFailureName(BoundedCommandFailure::Case c) {
  switch (c) {
    case BoundedCommandFailure::Case::timeout: return "timeout";
    case BoundedCommandFailure::Case::excessiveOutput: return "excessiveOutput";
    case BoundedCommandFailure::Case::temporaryFile: return "temporaryFile";
    case BoundedCommandFailure::Case::invalidLimits: return "invalidLimits";
    case BoundedCommandFailure::Case::cancelled: return "cancelled";
  }
  return "cancelled";
}

}  // namespace

BoundedCommandFailure::BoundedCommandFailure(Case c) : Error(boundedFailureName(c)), case_(c) {}

}  // namespace quorbelui::cli
