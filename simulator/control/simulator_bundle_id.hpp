#pragma once
// The rule for the bundle identifier of an app to launch on a simulator.

#include <string>
#include <string_view>

namespace quorbelui::cli::SimulatorRuntime {

// The identifier without white space or line breaks at either end. It must
// then be 1 to 255 UTF-8 bytes of ASCII letters, digits, ".", "-" and "_",
// contain a ".", neither begin nor end with ".", and not begin with "-".
// Throws Failure::invalidBundleID carrying `identifier` exactly as passed.
std::string validateBundleID(std::string_view identifier);

}  // namespace quorbelui::cli::SimulatorRuntime
