#include "engine/scenario/witness_access.hpp"

#include <system_error>

#include "witness/host/witness_host_process.hpp"

namespace quorbelui::cli {

const std::filesystem::path& standardExecutablePath() {
  static const std::filesystem::path path = [] {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::filesystem::path() : resolved;
  }();
  return path;
}

WitnessAccess WitnessAccess::standard() {
  return WitnessAccess{
      [] { return standardExecutablePath().parent_path(); },
      [](const std::filesystem::path& host, const std::string& scenario) {
        return witness::WitnessHostProcess{host, hostLifetime, {}}.readTree(scenario, readyTimeout);
      },
      [] { return std::chrono::steady_clock::now(); },
  };
}

}  // namespace quorbelui::cli
