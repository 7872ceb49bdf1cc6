#pragma once
// A launch of `/bin/sh -c <script>` in / with a minimal PATH.

#include <optional>
#include <string>

#include "process-guardian/process/launch_request.hpp"

namespace quorbelui::guardian::testing {

inline LaunchRequest shellRequest(const std::string& script, std::optional<int> standardOutput = std::nullopt) {
  return {.executable = "/bin/sh",
          .arguments = {"-c", script},
          .directory = "/",
          .environment = {{"PATH", "/usr/bin:/bin"}},
          .standardOutput = standardOutput};
}

}  // namespace quorbelui::guardian::testing
