#pragma once
// How the engine reaches the external witness host: where the running
// executable lies, how the host's tree is read, and the monotonic clock that
// times the read. Each part can be replaced, so that tests need no host.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::cli {

struct WitnessAccess {
  static constexpr const char* hostFileName = "quorbelui-witness-host";
  static constexpr double hostLifetime = 30.0;
  static constexpr double readyTimeout = 20.0;

  // The folder of the running executable, symbolic links resolved.
  std::function<std::filesystem::path()> executableFolder;
  // The tree of the host at the path showing the scenario; throws when it cannot.
  std::function<SemanticNode(const std::filesystem::path& host, const std::string& scenario)> readTree;
  std::function<std::chrono::steady_clock::time_point()> now;

  // /proc/self/exe (resolved once per process), the witness host program, the steady clock.
  static WitnessAccess standard();
};

// The running executable's path with symbolic links resolved, computed once.
const std::filesystem::path& standardExecutablePath();

}  // namespace quorbelui::cli
