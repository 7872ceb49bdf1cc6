#pragma once
// Choosing the program that harness configurations start.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::cli {

struct CommandPath {
  std::string path;
  // Named by the user (an override or QUORBELUI_BIN) rather than found.
  bool givenByUser = false;
};

// The override, then QUORBELUI_BIN, each trimmed; when anything is left, a
// bare name is the first executable of that name on PATH, in ~/.local/bin,
// /usr/local/bin or /usr/bin (kept bare when found nowhere), and any other
// path is made absolute, whether or not a file is there; then the first
// executable of ~/.local/bin/quorbelui, /usr/local/bin/quorbelui and
// /usr/bin/quorbelui; then the running binary with its links resolved, when
// executable; else the bare "quorbelui".
CommandPath resolveCommandPath(const std::optional<std::string>& commandOverride,
                               const std::map<std::string, std::string>& environment,
                               const std::filesystem::path& homeDirectory,
                               const std::optional<std::filesystem::path>& runningBinary);

// The first executable named `name` in the folders of a PATH value, as a
// shell finds a bare command name.
std::optional<std::filesystem::path> findOnPath(const std::filesystem::path& name, std::string_view pathVariable);

// A regular file (through links) that the process may execute.
bool isExecutableFile(const std::filesystem::path& path);

}  // namespace quorbelui::cli
