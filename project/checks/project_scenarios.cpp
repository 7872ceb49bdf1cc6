#include "project/checks/project_scenarios.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/unicode.hpp"
#include "runtime/environment/path_containment.hpp"

namespace quorbelui::cli::ProjectScenarios {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kMalformedMiddle = " exists but could not be read as QuorbelUI config: ";
constexpr std::string_view kBlankRunner = "runner must be a nonempty executable path";
constexpr std::string_view kBlankProduct = "buildProduct must be nonempty";
constexpr std::string_view kBadConfiguration = "configuration needs buildProduct and must be debug or release";
constexpr std::string_view kBadTimeout = "buildTimeoutSeconds must be finite, greater than zero and at most 1800";
constexpr std::string_view kTimeoutAlone = "buildTimeoutSeconds needs buildProduct";
constexpr std::string_view kPackageAlone = "buildPackagePath needs buildProduct";
constexpr std::string_view kBadPackagePath = "buildPackagePath must be a nonempty relative directory path";
constexpr std::string_view kPackageOutside = "buildPackagePath must stay inside the consumer project";
constexpr std::string_view kPackageMissing = "buildPackagePath must name an existing directory";
constexpr std::string_view kForeignManifest = "owned or writable by another user";
constexpr std::string_view kForeignRunner = "runner is owned or writable by another user";
constexpr std::string_view kLargeManifest = "larger than 1 MiB";
constexpr std::string_view kDefaultConfiguration = "debug";
constexpr double kDefaultBuildSeconds = 300;
constexpr double kLongestBuildSeconds = 1800;

struct Manifest {
  std::string runner;
  std::optional<std::string> buildProduct;
  std::optional<std::string> configuration;
  std::optional<double> buildTimeoutSeconds;
  std::optional<std::string> buildPackagePath;
};

fs::path manifestPath(const fs::path& projectRoot) { return projectRoot / configDirectory / configFile; }

[[noreturn]] void refuseManifest(const fs::path& projectRoot, std::string_view underlying) {
  throw MalformedManifest::malformed(manifestPath(projectRoot), std::string(underlying));
}

// Owned by this user or root, and writable by nobody else.
bool ownedByThisUser(const struct stat& status, bool groupMayWrite) {
  const bool owner = status.st_uid == ::getuid() || status.st_uid == 0;
  const mode_t foreignWrite = groupMayWrite ? S_IWOTH : (S_IWGRP | S_IWOTH);
  return owner && (status.st_mode & foreignWrite) == 0;
}

bool blank(const std::string& text) {
  return foundation::trimWhitespace(text).empty() || text.find('\0') != std::string::npos;
}

Manifest decodeManifest(std::string_view bytes) {
  foundation::JsonDocument document = foundation::parseJson(bytes);
  foundation::JsonPath path;
  Manifest manifest;
  bool hasRunner = false;
  for (auto [key, element] : foundation::readObject(document.root(), path)) {
    foundation::JsonValue value(element);
    const foundation::JsonPath at = path.key(key);
    if (key == "runner") {
      manifest.runner = foundation::readString(value, at);
      hasRunner = true;
    } else if (key == "buildProduct") {
      manifest.buildProduct = value.isNull() ? std::nullopt : std::optional(foundation::readString(value, at));
    } else if (key == "configuration") {
      manifest.configuration = value.isNull() ? std::nullopt : std::optional(foundation::readString(value, at));
    } else if (key == "buildTimeoutSeconds") {
      manifest.buildTimeoutSeconds = foundation::readDouble(value, at);
    } else if (key == "buildPackagePath") {
      manifest.buildPackagePath = foundation::readString(value, at);
    }
  }
  if (!hasRunner) throw foundation::JsonError::keyNotFound("runner", path);
  return manifest;
}

fs::path resolvePackageRoot(const std::string& packagePath, const fs::path& projectRoot) {
  if (blank(packagePath) || packagePath.front() == '/' || packagePath.front() == '~')
    refuseManifest(projectRoot, kBadPackagePath);
  std::error_code error;
  const fs::path base = fs::weakly_canonical(projectRoot, error).lexically_normal();
  const fs::path candidate = fs::weakly_canonical(base / packagePath, error).lexically_normal();
  const fs::path trimmedCandidate = candidate.has_filename() ? candidate : candidate.parent_path();
  if (error || !isSameOrBelow(trimmedCandidate, base)) refuseManifest(projectRoot, kPackageOutside);
  if (!fs::is_directory(trimmedCandidate, error)) refuseManifest(projectRoot, kPackageMissing);
  return trimmedCandidate;
}

void validate(const Manifest& manifest, const fs::path& projectRoot) {
  if (blank(manifest.runner)) refuseManifest(projectRoot, kBlankRunner);
  if (manifest.buildProduct) {
    if (blank(*manifest.buildProduct)) refuseManifest(projectRoot, kBlankProduct);
    if (manifest.configuration && *manifest.configuration != "debug" && *manifest.configuration != "release")
      refuseManifest(projectRoot, kBadConfiguration);
    if (manifest.buildTimeoutSeconds &&
        !(*manifest.buildTimeoutSeconds > 0 && *manifest.buildTimeoutSeconds <= kLongestBuildSeconds))
      refuseManifest(projectRoot, kBadTimeout);
    if (manifest.buildPackagePath) resolvePackageRoot(*manifest.buildPackagePath, projectRoot);
    return;
  }
  if (manifest.configuration) refuseManifest(projectRoot, kBadConfiguration);
  if (manifest.buildTimeoutSeconds) refuseManifest(projectRoot, kTimeoutAlone);
  if (manifest.buildPackagePath) refuseManifest(projectRoot, kPackageAlone);
}

// The whole file, read through one descriptor that is checked first: a link
// is followed, but the file it reaches must be this user's and small.
std::string readManifest(const fs::path& projectRoot) {
  const fs::path path = manifestPath(projectRoot);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) refuseManifest(projectRoot, foundation::FileError::cannotRead(path, errno).what());
  struct stat status {};
  std::string bytes;
  int failure = ::fstat(fd, &status) == 0 ? 0 : errno;
  if (failure == 0 && !ownedByThisUser(status, false)) {
    ::close(fd);
    refuseManifest(projectRoot, kForeignManifest);
  }
  if (failure == 0 && S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) > maximumManifestBytes) {
    ::close(fd);
    refuseManifest(projectRoot, kLargeManifest);
  }
  char buffer[65536];
  while (failure == 0) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failure = errno;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > maximumManifestBytes) {
      ::close(fd);
      refuseManifest(projectRoot, kLargeManifest);
    }
  }
  ::close(fd);
  if (failure != 0) refuseManifest(projectRoot, foundation::FileError::cannotRead(path, failure).what());
  return bytes;
}

std::optional<Manifest> loadManifest(const fs::path& projectRoot) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(manifestPath(projectRoot), error))) return std::nullopt;
  const std::string bytes = readManifest(projectRoot);
  Manifest manifest;
  try {
    manifest = decodeManifest(bytes);
  } catch (const foundation::JsonError& decoding) {
    refuseManifest(projectRoot, decoding.what());
  }
  validate(manifest, projectRoot);
  return manifest;
}

// Stops the root search: another user's folder (root aside), or one others may write.
bool untrustedFolder(const fs::path& folder) {
  struct stat status {};
  return ::stat(folder.c_str(), &status) != 0 || !ownedByThisUser(status, true);
}

}  // namespace

MalformedManifest::MalformedManifest(fs::path path, std::string underlying)
    : Error(path.string() + std::string(kMalformedMiddle) + underlying),
      path_(std::move(path)),
      underlying_(std::move(underlying)) {}

MalformedManifest MalformedManifest::malformed(fs::path path, std::string underlying) {
  return MalformedManifest(std::move(path), std::move(underlying));
}

std::optional<fs::path> findProjectRoot(const fs::path& startingAt) {
  std::error_code error;
  fs::path folder = fs::absolute(startingAt, error).lexically_normal();
  if (error) return std::nullopt;
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  for (;;) {
    if (untrustedFolder(folder)) return std::nullopt;
    // Any entry counts, a folder too: loading it then fails with the read error.
    if (fs::exists(fs::symlink_status(folder / configDirectory / configFile, error))) return folder;
    if (folder == folder.parent_path()) return std::nullopt;
    folder = folder.parent_path();
  }
}

std::optional<fs::path> declaredRunnerStrict(const fs::path& projectRoot) {
  std::optional<Manifest> manifest = loadManifest(projectRoot);
  if (!manifest) return std::nullopt;
  std::error_code error;
  const fs::path runner = (fs::absolute(projectRoot, error) / manifest->runner).lexically_normal();
  struct stat status {};
  if (::stat(runner.c_str(), &status) == 0 && !ownedByThisUser(status, false))
    refuseManifest(projectRoot, kForeignRunner);
  return runner;
}

std::optional<fs::path> declaredRunner(const fs::path& projectRoot) {
  try {
    return declaredRunnerStrict(projectRoot);
  } catch (const MalformedManifest&) {
    return std::nullopt;
  }
}

std::optional<BuildConfiguration> buildConfiguration(const fs::path& projectRoot) {
  std::optional<Manifest> manifest = loadManifest(projectRoot);
  if (!manifest || !manifest->buildProduct) return std::nullopt;
  return BuildConfiguration{*manifest->buildProduct,
                            manifest->configuration.value_or(std::string(kDefaultConfiguration)),
                            resolvePackageRoot(manifest->buildPackagePath.value_or("."), projectRoot),
                            manifest->buildTimeoutSeconds.value_or(kDefaultBuildSeconds)};
}

bool runnerBelongsToProject(const fs::path& runningBinary, const fs::path& projectRoot) {
  std::error_code error;
  const std::string binary = fs::weakly_canonical(runningBinary, error).lexically_normal().string();
  std::string root = fs::weakly_canonical(projectRoot, error).lexically_normal().string();
  if (error) return false;
  if (root.empty() || root.back() != '/') root += '/';
  return binary.size() > root.size() && binary.compare(0, root.size(), root) == 0;
}

}  // namespace quorbelui::cli::ProjectScenarios
