#pragma once
// The source tree and the build folder that the tests run against. They are
// compiled into one unit of the test support, so that no other test source
// carries the checkout's path on its command line.

#include <string>

namespace quorbelui::testing {

// The repository's root folder, absolute, without a trailing slash.
const std::string& sourceDir();

// The build folder (programs/, test-programs/ and the tests' scratch files).
const std::string& binaryDir();

}  // namespace quorbelui::testing
