#include "web/browser/profile_registry.hpp"

#include <string>

#include "platform/foundation/file_io.hpp"
#include "web/browser/profile_name.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kApplicationFolder = "QuorbelUI";
constexpr std::string_view kProfilesFolder = "web-profiles";
constexpr std::string_view kFallbackDataHome = ".local/share";
constexpr std::string_view kLocksFolder = "locks";
constexpr std::string_view kLockSuffix = ".lock";

std::string valueOf(const EnvironmentTable& environment, std::string_view key) {
  auto found = environment.find(std::string(key));
  return found == environment.end() ? std::string() : found->second;
}

}  // namespace

std::filesystem::path ProfileRegistry::applicationDataFolder(const EnvironmentTable& environment) {
  std::filesystem::path dataHome = valueOf(environment, "XDG_DATA_HOME");
  if (dataHome.empty() || dataHome.is_relative())
    dataHome = std::filesystem::path(valueOf(environment, "HOME")) / kFallbackDataHome;
  return dataHome / kApplicationFolder;
}

std::filesystem::path ProfileRegistry::defaultRoot(const EnvironmentTable& environment) {
  return applicationDataFolder(environment) / kProfilesFolder;
}

std::filesystem::path ProfileRegistry::profileDirectory(std::string_view name) const { return root_ / name; }

std::filesystem::path ProfileRegistry::lockPath(std::string_view name) const {
  return root_ / kLocksFolder / (std::string(name) + std::string(kLockSuffix));
}

std::filesystem::path ProfileRegistry::makeProfileDirectory(std::string_view name) const {
  ProfileName::validate(name);
  std::filesystem::path directory = profileDirectory(name);
  foundation::createDirectories(directory, foundation::kPrivateFolderMode);
  return directory;
}

}  // namespace quorbelui::web
