#pragma once
// The project a command runs in and its manifest, ".quorbelui/config.json":
// where it is, the runner it declares, how that runner is built, and whether
// an executable lies inside the project. Nothing is cached; every call reads
// the file afresh.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli::ProjectScenarios {

inline constexpr std::string_view configDirectory = ".quorbelui";
inline constexpr std::string_view configFile = "config.json";
// A larger manifest is refused unread.
inline constexpr std::size_t maximumManifestBytes = 1 << 20;

struct BuildConfiguration {
  std::string product;
  std::string configuration;  // "debug" or "release"
  std::filesystem::path packageRoot;
  double timeoutSeconds = 300;
  friend bool operator==(const BuildConfiguration&, const BuildConfiguration&) = default;
};

// "<manifest path> exists but could not be read as QuorbelUI config: <underlying>"
class MalformedManifest : public Error {
 public:
  enum class Case { malformed };
  static MalformedManifest malformed(std::filesystem::path path, std::string underlying);

  Case errorCase() const { return Case::malformed; }
  const std::filesystem::path& path() const { return path_; }
  const std::string& underlying() const { return underlying_; }

 private:
  MalformedManifest(std::filesystem::path path, std::string underlying);
  std::filesystem::path path_;
  std::string underlying_;
};

// The nearest folder, from the given one upward, that holds
// ".quorbelui/config.json"; none when there is none. The search stops at a
// folder that another user (root aside) owns or that others may write, so a
// manifest planted above the user's own folders is never taken.
std::optional<std::filesystem::path> findProjectRoot(const std::filesystem::path& startingAt);

// The declared runner, absolute and standardised (links kept); none without a
// manifest. Throws MalformedManifest.
std::optional<std::filesystem::path> declaredRunnerStrict(const std::filesystem::path& projectRoot);
// The same, none also for a malformed manifest.
std::optional<std::filesystem::path> declaredRunner(const std::filesystem::path& projectRoot);
// None without a manifest or without "buildProduct". Throws MalformedManifest.
std::optional<BuildConfiguration> buildConfiguration(const std::filesystem::path& projectRoot);
// Whether the executable lies below the project root (links resolved).
bool runnerBelongsToProject(const std::filesystem::path& runningBinary, const std::filesystem::path& projectRoot);

}  // namespace quorbelui::cli::ProjectScenarios
