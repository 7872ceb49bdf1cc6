#pragma once
// The text of the error an operation throws, or "(no failure)".

#include <functional>
#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness::testing {

inline std::string failureText(const std::function<void()>& run) {
  try {
    run();
  } catch (const Error& failure) {
    return failure.what();
  }
  return "(no failure)";
}

}  // namespace quorbelui::witness::testing
