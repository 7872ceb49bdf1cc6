#pragma once
// Which runner programs the daemon will start: only those the project
// declares, in its manifest or as web and appkit checks of its checks file.

#include <filesystem>
#include <optional>
#include <string>

namespace quorbelui::cli {

// The runner's canonical path (relative to the project root, links resolved)
// when the project declares that runner; none otherwise. A manifest or checks
// file that cannot be read or is invalid only leaves its runners out. Without a given
// root the project is looked for from the current folder. Never throws.
std::optional<std::string> admittedRunnerPath(const std::string& runner,
                                              const std::optional<std::filesystem::path>& projectRoot);

}  // namespace quorbelui::cli
