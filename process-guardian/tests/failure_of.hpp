#pragma once
// The failure that a call throws, for comparing it with the expected case.

#include <optional>

#include "process-guardian/process/owned_command_failure.hpp"

namespace quorbelui::guardian::testing {

template <typename Body>
std::optional<OwnedCommandFailure> failureOf(Body body) {
  try {
    body();
  } catch (const OwnedCommandFailure& failure) {
    return failure;
  }
  return std::nullopt;
}

}  // namespace quorbelui::guardian::testing
