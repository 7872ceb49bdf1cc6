#include "workbench/gtk/acceptance/acceptance_configuration.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <set>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace acceptance_configuration_rules {

const std::set<std::string, std::less<>> kConfigurationKeys = {
    "schema", "run_id", "output_root", "project_a", "project_b", "fixture_url", "timeout_seconds"};
constexpr std::string_view kMotionHostKey = "motion_host";
constexpr std::array<std::string_view, 3> kMotionHosts = {"detached", "invisible-window", "offscreen-window"};
constexpr std::string_view kChecksFile = ".quorbelui/checks.json";
constexpr double kShortestTimeout = 1;
constexpr double kLongestTimeout = 300;

[[noreturn]] void invalidConfiguration() { throw WorkbenchAcceptance::Failure(acceptance_texts::invalidConfiguration); }
[[noreturn]] void outsideRoot() { throw WorkbenchAcceptance::Failure(acceptance_texts::pathsOutsideRoot); }

// 8-4-4-4-12 hexadecimal digits joined by "-", either case.
bool isUuidText(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

bool present(const UriTextRangeA& range) { return range.first != nullptr; }

// Plain http on 127.0.0.1 with a port; no user, no password, no fragment.
bool isFixtureURL(std::string_view text) {
  foundation::ParsedUrl url(text);
  if (!url.isValid()) return false;
  const UriUriA& uri = url.uri();
  return foundation::ParsedUrl::component(uri.scheme) == "http" &&
         foundation::ParsedUrl::component(uri.hostText) == "127.0.0.1" && uri.hostData.ip6 == nullptr &&
         !foundation::ParsedUrl::component(uri.portText).empty() && !present(uri.userInfo) && !present(uri.fragment);
}

// Absolute, without "." and ".." components and without a final separator.
fs::path standardized(const fs::path& path) {
  fs::path normal = fs::absolute(path).lexically_normal();
  if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

// The path with every symbolic link resolved; a missing tail stays as written.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  fs::path real = fs::weakly_canonical(path, error);
  return error ? fs::path() : real;
}

bool entryExists(const fs::path& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0;
}

bool insideRoot(const fs::path& project, const fs::path& root) {
  const std::string prefix = root.native() + "/";
  return project.native().starts_with(prefix) && resolved(project) == project &&
         resolved(project / kChecksFile) == project / kChecksFile;
}

void applyPathRules(const AcceptanceConfiguration& configuration, const fs::path& file) {
  struct stat status;
  if (::lstat(configuration.root.c_str(), &status) != 0)
    throw foundation::FileError::cannotRead(configuration.root, errno);
  const fs::path& root = configuration.root;
  if (resolved(root) != root) outsideRoot();
  if ((status.st_mode & 07777) != 0700) outsideRoot();
  const fs::path configurationFile = standardized(file);
  if (configurationFile.parent_path() != root) outsideRoot();
  if (resolved(configurationFile) != configurationFile) outsideRoot();
  if (entryExists(root / acceptance_texts::stateFile)) outsideRoot();
  if (!insideRoot(configuration.projectA, root) || !insideRoot(configuration.projectB, root)) outsideRoot();
}

}  // namespace acceptance_configuration_rules

using namespace acceptance_configuration_rules;

AcceptanceConfiguration AcceptanceConfiguration::read(const fs::path& file) {
  const std::string bytes = foundation::readFilePrefix(file, maximumBytes);
  if (bytes.size() > maximumBytes) invalidConfiguration();
  const foundation::JsonDocument document = foundation::parseJson(bytes);
  simdjson::dom::object object;
  if (document.root().element().get_object().get(object) != simdjson::SUCCESS) invalidConfiguration();

  std::set<std::string, std::less<>> keys;
  for (auto field : object) keys.emplace(field.key);
  keys.erase(std::string(kMotionHostKey));
  if (keys != kConfigurationKeys) invalidConfiguration();

  AcceptanceConfiguration configuration;
  if (auto host = object.at_key(kMotionHostKey); host.error() == simdjson::SUCCESS) {
    std::string_view text;
    if (host.get_string().get(text) != simdjson::SUCCESS) text = {};
    if (std::find(kMotionHosts.begin(), kMotionHosts.end(), text) == kMotionHosts.end()) invalidConfiguration();
    configuration.motionHost = std::string(text);
  }
  auto number = [&](std::string_view key) {
    simdjson::dom::element value = object.at_key(key).value();
    if (!value.is_number()) invalidConfiguration();
    return value.get_double().value();
  };
  auto text = [&](std::string_view key) {
    std::string_view value;
    if (object.at_key(key).get_string().get(value) != simdjson::SUCCESS) invalidConfiguration();
    return std::string(value);
  };
  if (number("schema") != 1) invalidConfiguration();
  configuration.runID = text("run_id");
  if (!isUuidText(configuration.runID)) invalidConfiguration();
  const std::string root = text("output_root");
  const std::string projectA = text("project_a");
  const std::string projectB = text("project_b");
  configuration.fixtureURL = text("fixture_url");
  if (!isFixtureURL(configuration.fixtureURL)) invalidConfiguration();
  configuration.timeoutSeconds = number("timeout_seconds");
  if (!(configuration.timeoutSeconds >= kShortestTimeout && configuration.timeoutSeconds <= kLongestTimeout))
    invalidConfiguration();

  configuration.root = standardized(root);
  configuration.projectA = standardized(projectA);
  configuration.projectB = standardized(projectB);
  applyPathRules(configuration, file);
  return configuration;
}

}  // namespace quorbelui::workbench
