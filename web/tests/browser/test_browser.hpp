#pragma once
// Test support: the browser that web tests launch, through the wrapper that
// gives it the switches a test machine needs.

#include <unistd.h>

#include <string>

#include "testing/build_paths.hpp"

namespace quorbelui::testing {

inline const std::string kTestBrowser = quorbelui::testing::sourceDir() + "/web/tests/browser/scripts/test-chromium";

// Whether the browser behind the test wrapper is installed.
inline bool testBrowserInstalled() { return ::access("/usr/bin/chromium", X_OK) == 0; }

}  // namespace quorbelui::testing
