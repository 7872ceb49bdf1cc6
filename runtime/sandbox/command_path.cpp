#include "runtime/sandbox/command_path.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBareName = "quorbelui";
constexpr std::string_view kBinaryVariable = "QUORBELUI_BIN";
constexpr std::string_view kBlanks = " \t\n\r\v\f";
constexpr std::string_view kPathVariable = "PATH";
constexpr std::string_view kUserBin = ".local/bin";
constexpr std::array<std::string_view, 2> kSystemBins = {"/usr/local/bin", "/usr/bin"};

fs::path madeAbsolute(const fs::path& path) {
  std::error_code error;
  fs::path made = fs::absolute(path, error);
  return error ? path : made;
}

std::vector<fs::path> searchList(const fs::path& homeDirectory) {
  std::vector<fs::path> folders{homeDirectory / kUserBin};
  folders.insert(folders.end(), kSystemBins.begin(), kSystemBins.end());
  return folders;
}

std::optional<fs::path> firstExecutable(const fs::path& name, const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders)
    if (isExecutableFile(folder / name)) return (folder / name).lexically_normal();
  return std::nullopt;
}

// The folders of a PATH value, in order, each made absolute; an empty entry is the current folder.
std::vector<fs::path> pathFolders(std::string_view list) {
  std::vector<fs::path> folders;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t colon = std::min(list.find(':', start), list.size());
    std::string_view folder = list.substr(start, colon - start);
    folders.push_back(madeAbsolute(folder.empty() ? fs::path(".") : fs::path(folder)));
    start = colon + 1;
  }
  return folders;
}
// The first executable of that name in the folders of PATH, then in those
// of the search list, as a shell and the installer would find it.
std::optional<fs::path> foundByName(const fs::path& name, const std::map<std::string, std::string>& environment,
                                    const fs::path& homeDirectory) {
  std::vector<fs::path> folders;
  if (auto path = environment.find(std::string(kPathVariable)); path != environment.end())
    folders = pathFolders(path->second);
  for (fs::path& folder : searchList(homeDirectory)) folders.push_back(std::move(folder));
  return firstExecutable(name, folders);
}

// Trimmed; a bare name is looked up by name and kept bare when found nowhere,
// for the harness to find on its own PATH; anything else made absolute.
std::optional<std::string> givenPath(std::string_view text, const std::map<std::string, std::string>& environment,
                                     const fs::path& homeDirectory) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view trimmed = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  fs::path path(trimmed);
  if (trimmed.find('/') == std::string_view::npos) {
    std::optional<fs::path> found = foundByName(path, environment, homeDirectory);
    return found ? found->string() : std::string(trimmed);
  }
  return madeAbsolute(path).string();
}

}  // namespace

std::optional<fs::path> findOnPath(const fs::path& name, std::string_view pathVariable) {
  return firstExecutable(name, pathFolders(pathVariable));
}

bool isExecutableFile(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

CommandPath resolveCommandPath(const std::optional<std::string>& commandOverride,
                               const std::map<std::string, std::string>& environment, const fs::path& homeDirectory,
                               const std::optional<fs::path>& runningBinary) {
  if (commandOverride)
    if (std::optional<std::string> path = givenPath(*commandOverride, environment, homeDirectory)) return {*path, true};
  if (auto variable = environment.find(std::string(kBinaryVariable)); variable != environment.end())
    if (std::optional<std::string> path = givenPath(variable->second, environment, homeDirectory)) return {*path, true};
  if (std::optional<fs::path> installed = firstExecutable(kBareName, searchList(homeDirectory)))
    return {installed->string(), false};
  if (runningBinary) {
    std::error_code error;
    fs::path resolved = fs::canonical(*runningBinary, error);
    if (!error && isExecutableFile(resolved)) return {resolved.string(), false};
  }
  return {std::string(kBareName), false};
}

}  // namespace quorbelui::cli
