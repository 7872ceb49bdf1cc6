#include "cli/runtime/command_environment.hpp"

#include <charconv>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/foundation/digest.hpp"

namespace quorbelui::cli {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPixelRenders = "logs/pixel-renders";
constexpr std::string_view kStateFolder = ".quorbelui";
constexpr std::string_view kUserSocket = "daemon.sock";
constexpr std::string_view kProjectSocketPrefix = "project-";
constexpr std::string_view kProjectSocketSuffix = ".sock";

// The user's home folder from the password database, not from $HOME.
fs::path homeFolder() {
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < 1 << 20)
    buffer.resize(buffer.size() * 2);
  if (found == nullptr || found->pw_dir == nullptr) return fs::path("/");
  return fs::path(found->pw_dir);
}

// Symbolic links resolved where the path exists; the rest is kept as given.
fs::path resolvedPath(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) return path;
  // "/work/app/" and "/work/app" name the same folder.
  if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
  return resolved;
}

std::string unpaddedHex(std::uint64_t value) {
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
  return std::string(digits, result.ptr);
}

}  // namespace

CommandEnvironment::CommandEnvironment(bool usesFallbackCatalog, std::shared_ptr<OutputSink> output,
                                       fs::path pixelArtifactRoot, std::optional<fs::path> projectRoot)
    : usesFallbackCatalog_(usesFallbackCatalog),
      output_(std::move(output)),
      pixelArtifactRoot_(std::move(pixelArtifactRoot)),
      projectRoot_(std::move(projectRoot)) {}

CommandEnvironment CommandEnvironment::standard(const fs::path& root) {
  return CommandEnvironment(false, std::make_shared<StandardOutput>(), root / kPixelRenders / "", std::nullopt);
}

std::string CommandEnvironment::daemonSocketPath(const std::optional<fs::path>& projectRoot) {
  fs::path folder = homeFolder() / kStateFolder;
  if (!projectRoot) return (folder / kUserSocket).string();
  std::string hash = unpaddedHex(foundation::fnv1a64(resolvedPath(*projectRoot).string()));
  return (folder / (std::string(kProjectSocketPrefix) + hash + std::string(kProjectSocketSuffix))).string();
}

}  // namespace quorbelui::cli
