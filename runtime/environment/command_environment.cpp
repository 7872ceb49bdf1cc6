#include "runtime/environment/command_environment.hpp"

#include <charconv>
#include "engine/pixels/pixel_artifact.hpp"
#include "runtime/environment/home_folder.hpp"
#include "kernel/baseline/baseline_store.hpp"
#include "platform/foundation/digest.hpp"

namespace quorbelui::cli {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStateFolder = ".quorbelui";
constexpr std::string_view kUserSocket = "daemon.sock";
constexpr std::string_view kProjectSocketPrefix = "project-";
constexpr std::string_view kProjectSocketSuffix = ".sock";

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

CommandEnvironment::CommandEnvironment(bool usesFallbackCatalog, QuorbelEngine engine,
                                       std::shared_ptr<OutputSink> output, fs::path pixelArtifactRoot,
                                       std::optional<fs::path> projectRoot, std::optional<fs::path> pixelCacheHome)
    : usesFallbackCatalog_(usesFallbackCatalog),
      engine_(std::move(engine)),
      output_(std::move(output)),
      pixelArtifactRoot_(std::move(pixelArtifactRoot)),
      projectRoot_(std::move(projectRoot)),
      pixelCacheHome_(pixelCacheHome ? std::move(*pixelCacheHome) : userHome()) {}

namespace {
// The environment bound for the whole command on the thread that runs it.
thread_local const CommandEnvironment* boundEnvironment = nullptr;
}  // namespace

CommandEnvironment CommandEnvironment::standard(const fs::path& root) {
  if (boundEnvironment != nullptr) return *boundEnvironment;
  QuorbelEngine engine(probe::ScenarioRegistry({}), BaselineStore::standard(root), true, nullptr);
  return CommandEnvironment(false, std::move(engine), std::make_shared<StandardOutput>(),
                            root / PixelArtifact::directory / "", std::nullopt);
}

EnvironmentOverride::EnvironmentOverride(CommandEnvironment environment)
    : environment_(std::move(environment)), previous_(boundEnvironment) {
  boundEnvironment = &environment_;
}

EnvironmentOverride::~EnvironmentOverride() { boundEnvironment = previous_; }

const CommandEnvironment* EnvironmentOverride::current() { return boundEnvironment; }

std::string CommandEnvironment::daemonSocketPath(const std::optional<fs::path>& projectRoot) {
  fs::path folder = userHome() / kStateFolder;
  if (!projectRoot) return (folder / kUserSocket).string();
  std::string hash = unpaddedHex(foundation::fnv1a64(resolvedPath(*projectRoot).string()));
  return (folder / (std::string(kProjectSocketPrefix) + hash + std::string(kProjectSocketSuffix))).string();
}

}  // namespace quorbelui::cli
