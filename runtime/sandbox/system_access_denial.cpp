#include "runtime/sandbox/system_access_denial.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/foundation/random_id.hpp"
#include "runtime/environment/home_folder.hpp"
#include "runtime/environment/path_containment.hpp"
#include "runtime/sandbox/command_path.hpp"

namespace quorbelui::cli::SystemAccessDenial {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kScratchPrefix = "quorbelui-deny-";
constexpr std::string_view kSharedTemporaryFolder = "/tmp";
constexpr std::string_view kToolMissingLead = "--deny-system-access needs ";
constexpr std::string_view kToolMissingTail =
    ", which is not an executable file here; refusing to run the subject without the denial";
constexpr std::string_view kNoScratch =
    "--deny-system-access could not make its scratch directory, the only place the subject may write; refusing to "
    "run the subject without the denial";
constexpr std::string_view kDeniedRule = "system-access-denied";
constexpr std::string_view kDeniedMessageTail =
    "' was rendered with Keychain and network access denied; what it drew is its not-connected state, not its "
    "state on real data";
constexpr std::string_view kDeniedSuggestion =
    "rerun without --deny-system-access to judge the subject with real access";

// Every link resolved; the path unchanged when it cannot be.
fs::path resolved(const fs::path& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? fs::path(real.get()) : path;
}

// Made fresh (failing when the name exists), private to this user, named by its resolved path.
std::optional<fs::path> makeScratch(const fs::path& temporaryFolder) {
  const fs::path path = temporaryFolder / (std::string(kScratchPrefix) + foundation::randomUuid());
  if (::mkdir(path.c_str(), 0700) != 0) return std::nullopt;
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) {
    ::rmdir(path.c_str());
    return std::nullopt;
  }
  return fs::path(real.get());
}

bool isDirectory(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool isEnvironmentFileName(const std::string& name) { return name == ".env" || name.rfind(".env.", 0) == 0; }

// ".env" and ".env.*" files in the folder: anywhere below it (not through
// links to folders) when `below`, else directly in it.
std::vector<fs::path> environmentFiles(const fs::path& folder, bool below) {
  std::vector<fs::path> files;
  std::error_code error;
  const auto take = [&](const fs::directory_entry& entry) {
    if (isEnvironmentFileName(entry.path().filename().string()) && entry.is_regular_file(error))
      files.push_back(entry.path());
  };
  if (below) {
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator entry(folder, options, error), end; !error && entry != end;
         entry.increment(error))
      take(*entry);
  } else {
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) take(*entry);
  }
  std::sort(files.begin(), files.end());
  return files;
}

void appendOptions(std::vector<std::string>& options, std::initializer_list<std::string> items) {
  options.insert(options.end(), items.begin(), items.end());
}

}  // namespace

Places Places::current() {
  std::error_code ignored;
  Places places;
  places.home = resolved(userHome());
  places.workingFolder = resolved(fs::current_path(ignored));
  places.temporaryFolder = resolved(fs::temp_directory_path(ignored));
  const fs::path userRuntime = fs::path("/run/user") / std::to_string(::getuid());
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const fs::path given = runtime != nullptr && runtime[0] == '/' ? fs::path(runtime) : userRuntime;
  if (isDirectory(given)) places.runtimeFolder = resolved(given);
  for (const fs::path& shared : {fs::path(kSharedTemporaryFolder), userRuntime})
    if (isDirectory(shared)) places.sharedFolders.push_back(resolved(shared));
  return places;
}

const std::vector<std::string>& inheritedVariables() {
  static const std::vector<std::string> names{"PATH",
                                              "HOME",
                                              "USER",
                                              "LOGNAME",
                                              "LANG",
                                              "LC_*",
                                              "TZ",
                                              "TERM",
                                              "QUORBELUI_APPEARANCE",
                                              "QUORBELUI_REDUCE_MOTION"};
  return names;
}

std::vector<std::string> profile(const fs::path& scratch, const Places& places, const fs::path& runnerFolder) {
  std::vector<std::string> options{
      "--unshare-all", "--die-with-parent", "--new-session", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc"};
  // Outer folders first, so that an inner one is mounted on the outer's tmpfs.
  std::vector<fs::path> hidden;
  std::vector<fs::path> candidates{places.temporaryFolder, places.runtimeFolder.value_or(fs::path()), places.home};
  candidates.insert(candidates.end(), places.sharedFolders.begin(), places.sharedFolders.end());
  for (const fs::path& folder : candidates)
    if (isDirectory(folder) && std::find(hidden.begin(), hidden.end(), folder) == hidden.end())
      hidden.push_back(folder);
  std::stable_sort(hidden.begin(), hidden.end(),
                   [](const fs::path& a, const fs::path& b) { return a.string().size() < b.string().size(); });
  for (const fs::path& folder : hidden) appendOptions(options, {"--tmpfs", folder.string()});

  // A shown folder never uncovers a hidden one (the home folder itself, or a folder above it).
  std::vector<fs::path> shown;
  for (const fs::path& folder : {places.workingFolder, runnerFolder}) {
    const bool uncovers =
        std::any_of(hidden.begin(), hidden.end(), [&](const fs::path& h) { return isSameOrBelow(h, folder); });
    if (isDirectory(folder) && !uncovers && std::find(shown.begin(), shown.end(), folder) == shown.end())
      shown.push_back(folder);
  }
  for (const fs::path& folder : shown) appendOptions(options, {"--ro-bind", folder.string(), folder.string()});
  // Every environment file below the home is hidden, however deep.
  for (const fs::path& folder : shown)
    for (const fs::path& file : environmentFiles(folder, isSameOrBelow(folder, places.home)))
      appendOptions(options, {"--ro-bind", "/dev/null", file.string()});
  appendOptions(options, {"--bind", scratch.string(), scratch.string()});
  for (const fs::path& folder : hidden) appendOptions(options, {"--remount-ro", folder.string()});
  return options;
}

Planned plan(const std::string& runnerPath, const std::vector<std::string>& arguments, bool denySystemAccess,
             const std::string& toolPath, const Places& places) {
  if (!denySystemAccess) return {Plan{runnerPath, arguments, {}, std::nullopt}, std::nullopt};
  Planned planned{Failure{}, makeScratch(places.temporaryFolder)};
  if (!isExecutableFile(toolPath)) {
    planned.outcome = Failure{std::string(kToolMissingLead) + toolPath + std::string(kToolMissingTail)};
    return planned;
  }
  if (!planned.scratch) {
    planned.outcome = Failure{std::string(kNoScratch)};
    return planned;
  }
  const fs::path runner = resolved(fs::absolute(runnerPath));
  Plan denied{toolPath, profile(*planned.scratch, places, runner.parent_path()), {}, inheritedVariables()};
  denied.arguments.push_back("--");
  denied.arguments.push_back(runner.string());
  denied.arguments.insert(denied.arguments.end(), arguments.begin(), arguments.end());
  denied.environment["TMPDIR"] = planned.scratch->string() + "/";
  planned.outcome = std::move(denied);
  return planned;
}

std::optional<Finding> deniedFinding(const SemanticNode& root, const std::string& subject) {
  const AttributeValue* marker = root.attribute(kMarkerKey);
  const std::string* text = marker ? marker->stringIf() : nullptr;
  if (text == nullptr || *text != kMarkerValue) return std::nullopt;
  std::string node = !root.id.empty() ? root.id : !root.structuralPath.empty() ? root.structuralPath : "root";
  return Finding{std::string(kDeniedRule), Finding::Severity::warning, std::move(node),
                 "'" + subject + std::string(kDeniedMessageTail), std::string(kDeniedSuggestion)};
}

}  // namespace quorbelui::cli::SystemAccessDenial
