#include "project/init/project_stack_detection.hpp"

#include <algorithm>
#include <set>
#include <system_error>

#include "platform/foundation/code_point_text.hpp"
#include "platform/foundation/decimal_integer.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::ProjectInitializer {
namespace {

namespace fs = std::filesystem;
using foundation::JsonDocument;

constexpr std::string_view kPackageManifest = "package.json";
constexpr std::string_view kWorkspaceExtension = ".xcworkspace";
constexpr std::string_view kProjectExtension = ".xcodeproj";
constexpr std::string_view kDefaultWorkspacePrefix = "project.";
constexpr std::array<std::string_view, 2> kProjectDescriptions{"project.yml", "project.yaml"};
constexpr std::array<std::string_view, 2> kDependencySections{"dependencies", "devDependencies"};
constexpr std::array<std::string_view, 2> kDevScripts{"dev", "start"};
constexpr std::string_view kPortOption = "--port";
constexpr std::string_view kShortPortOption = "-p";
constexpr std::string_view kPortAssignment = "--port=";
constexpr std::int64_t kHighestPort = 65535;

fs::path inCandidate(const fs::path& root, std::string_view directory, std::string_view name) {
  return directory.empty() ? root / name : root / directory / name;
}

// A package.json read strictly as one JSON object; nothing for a file that is
// missing, not a regular file, larger than the limit or not such an object.
std::optional<JsonDocument> packageManifest(const fs::path& root, std::string_view directory) {
  try {
    JsonDocument document = foundation::parseJson(
        foundation::readFile(inCandidate(root, directory, kPackageManifest), packageManifestMaximumBytes));
    if (!document.root().element().is_object()) return std::nullopt;
    return document;
  } catch (const Error&) {
    return std::nullopt;
  }
}

// The member of an object that is itself of the given type, else nothing.
std::optional<simdjson::dom::element> packageMember(const JsonDocument& document, std::string_view key) {
  simdjson::dom::element value;
  if (document.root().element()[key].get(value) != simdjson::SUCCESS) return std::nullopt;
  return value;
}

std::set<std::string, std::less<>> dependencyNames(const JsonDocument& manifest) {
  std::set<std::string, std::less<>> names;
  for (std::string_view section : kDependencySections) {
    std::optional<simdjson::dom::element> value = packageMember(manifest, section);
    simdjson::dom::object object;
    if (!value || value->get_object().get(object) != simdjson::SUCCESS) continue;
    for (auto [key, ignored] : object) names.emplace(key);
  }
  return names;
}

// The "dev" script when it is a string, else the "start" script when it is.
std::optional<std::string> devScript(const JsonDocument& manifest) {
  std::optional<simdjson::dom::element> scripts = packageMember(manifest, "scripts");
  simdjson::dom::object object;
  if (!scripts || scripts->get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  for (std::string_view name : kDevScripts) {
    std::string_view text;
    if (object[name].get_string().get(text) == simdjson::SUCCESS) return std::string(text);
  }
  return std::nullopt;
}

std::optional<int> portNumber(std::string_view text) {
  std::optional<std::int64_t> number = foundation::parseDecimalInteger(text);
  if (!number || *number < 1 || *number > kHighestPort) return std::nullopt;
  return static_cast<int>(*number);
}

std::optional<int> scriptPort(std::string_view script) {
  const std::vector<std::string> tokens = foundation::nonEmptyCodePointPieces(script, foundation::isWhitespace);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    if ((token == kPortOption || token == kShortPortOption) && i + 1 < tokens.size())
      if (std::optional<int> port = portNumber(tokens[i + 1])) return port;
    if (token.size() > kPortAssignment.size() && token.starts_with(kPortAssignment))
      if (std::optional<int> port = portNumber(std::string_view(token).substr(kPortAssignment.size()))) return port;
  }
  return std::nullopt;
}

std::optional<std::string> withoutSuffix(const std::string& name, std::string_view suffix) {
  if (!name.ends_with(suffix)) return std::nullopt;
  return name.substr(0, name.size() - suffix.size());
}

}  // namespace

bool entryExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

std::string rootFolderName(const fs::path& root) {
  fs::path path = root.lexically_normal();
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path.filename().string();
}

DetectedProjectStack detectStack(const fs::path& root, const std::vector<std::string>& explicitURLs) {
  if (!explicitURLs.empty()) return DetectedProjectStack::customURL;
  for (const FrameworkConfigFiles& framework : frameworkConfigFiles)
    for (std::string_view directory : candidateWebDirectories)
      for (std::string_view name : framework.names)
        if (entryExists(inCandidate(root, directory, name))) return framework.stack;
  if (std::optional<DetectedProjectStack> stack = dependencyStack(root)) return *stack;
  if (entryExists(root / "index.html") || entryExists(root / "public" / "index.html")) return DetectedProjectStack::web;
  if (xcodeProjectName(root)) return DetectedProjectStack::xcode;
  if (entryExists(root / "Package.swift")) return DetectedProjectStack::swiftpm;
  return DetectedProjectStack::unknown;
}

std::optional<DetectedProjectStack> dependencyStack(const fs::path& root) {
  bool manifestRead = false;
  for (std::string_view directory : candidateWebDirectories) {
    std::optional<JsonDocument> manifest = packageManifest(root, directory);
    if (!manifest) continue;
    const auto names = dependencyNames(*manifest);
    for (const FrameworkDependency& framework : frameworkDependencies)
      if (names.contains(framework.name)) return framework.stack;
    manifestRead = true;
  }
  if (manifestRead) return DetectedProjectStack::web;
  return std::nullopt;
}

std::optional<std::string> xcodeContainerName(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  if (error) return std::nullopt;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    if (!name.starts_with(kDefaultWorkspacePrefix))
      if (std::optional<std::string> stem = withoutSuffix(name, kWorkspaceExtension)) return stem;
  for (const std::string& name : names)
    if (std::optional<std::string> stem = withoutSuffix(name, kProjectExtension)) return stem;
  return std::nullopt;
}

std::optional<std::string> xcodeProjectName(const fs::path& root) {
  if (std::optional<std::string> name = xcodeContainerName(root)) return name;
  for (std::string_view description : kProjectDescriptions)
    if (entryExists(root / description)) return rootFolderName(root);
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
    if (!it->path().filename().string().starts_with('.')) entries.push_back(*it);
  if (error) return std::nullopt;
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return a.path().filename().string() < b.path().filename().string();
  });
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (std::find(excludedScanDirectories.begin(), excludedScanDirectories.end(), name) !=
        excludedScanDirectories.end())
      continue;
    const fs::file_status status = entry.symlink_status(error);
    if (error || !fs::is_directory(status)) continue;
    if (std::optional<std::string> container = xcodeContainerName(entry.path())) return container;
  }
  return std::nullopt;
}

int detectDevServerPort(const fs::path& root, int defaultPort) {
  for (std::string_view directory : candidateWebDirectories) {
    std::optional<JsonDocument> manifest = packageManifest(root, directory);
    if (!manifest) continue;
    if (std::optional<std::string> script = devScript(*manifest))
      if (std::optional<int> port = scriptPort(*script)) return *port;
  }
  return defaultPort;
}

}  // namespace quorbelui::cli::ProjectInitializer
