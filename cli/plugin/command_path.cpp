#include "cli/plugin/command_path.hpp"

#include <array>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBareName = "quorbelui";
constexpr std::string_view kBinaryVariable = "QUORBELUI_BIN";
constexpr std::string_view kBlanks = " \t\n\r\v\f";
constexpr std::string_view kUserInstall = ".local/bin/quorbelui";
constexpr std::array<std::string_view, 2> kSystemInstalls = {"/usr/local/bin/quorbelui", "/usr/bin/quorbelui"};

std::optional<std::string> givenPath(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  fs::path path(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  return (error ? path : absolute).string();
}

}  // namespace

bool isExecutableFile(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

CommandPath resolveCommandPath(const std::optional<std::string>& commandOverride,
                               const std::map<std::string, std::string>& environment, const fs::path& homeDirectory,
                               const std::optional<fs::path>& runningBinary) {
  if (commandOverride)
    if (std::optional<std::string> path = givenPath(*commandOverride)) return {*path, true};
  if (auto variable = environment.find(std::string(kBinaryVariable)); variable != environment.end())
    if (std::optional<std::string> path = givenPath(variable->second)) return {*path, true};
  if (fs::path user = homeDirectory / kUserInstall; isExecutableFile(user)) return {user.string(), false};
  for (std::string_view candidate : kSystemInstalls)
    if (isExecutableFile(candidate)) return {std::string(candidate), false};
  if (runningBinary) {
    std::error_code error;
    fs::path resolved = fs::canonical(*runningBinary, error);
    if (!error && isExecutableFile(resolved)) return {resolved.string(), false};
  }
  return {std::string(kBareName), false};
}

}  // namespace quorbelui::cli
