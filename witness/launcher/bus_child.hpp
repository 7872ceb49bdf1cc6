#pragma once
// Starting an application as our own guarded child on the accessibility bus:
// it gets the caller's environment, serves the bus of the given folder and is
// not made frontmost. The launcher and the witness host process both start
// their children this way.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "process-guardian/process/guarded_process.hpp"

namespace quorbelui::witness {

// A regular file that this process may execute.
bool isExecutableFile(const std::filesystem::path& path);

// Makes the bus folder ours, then starts the child with `environment` over
// the caller's; throws guardian::GuardedProcess::Failure.
std::unique_ptr<guardian::GuardedProcess> spawnOnBus(const std::filesystem::path& executable,
                                                     const std::vector<std::string>& arguments,
                                                     const std::map<std::string, std::string>& environment,
                                                     const std::filesystem::path& folder);

// What went wrong in a failed start: the system's text for its errno, else its own.
std::string spawnFailureText(const guardian::GuardedProcess::Failure& failure);

}  // namespace quorbelui::witness
