#include "live/runtime/live_target.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kBadSurfaceHint = "' \u2014 use window:N, toolbar:N, menubar, extras or all";
constexpr std::string_view kBadEnvironment = "--launch-env expects KEY=VALUE, got '";
constexpr std::string_view kNoTarget = "pass --pid <n> for a running app, or --app <path.app> to launch one";
constexpr std::string_view kBothTargets = "pass --pid OR --app, not both";
constexpr std::string_view kLaunchOptionsWithoutApp =
    "--launch-arg/--launch-env only apply to --app: a running pid cannot be relaunched";
constexpr std::string_view kColorsScratchPrefix = "quorbelui-colors-";
constexpr std::string_view kAllSurfaces = "all";

bool namesAllSurfaces(const std::string& surface) { return foundation::toLowerCase(surface) == kAllSurfaces; }

// A new scratch file of the owner's alone; removed with the value, whatever happened meanwhile.
class ColorsScratch {
 public:
  ColorsScratch() {
    std::error_code ignored;
    path_ = std::filesystem::temp_directory_path(ignored) /
            (std::string(kColorsScratchPrefix) + foundation::randomUuid() + ".png");
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, foundation::kPrivateFileMode);
    if (fd >= 0) ::close(fd);
  }
  ~ColorsScratch() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ColorsScratch(const ColorsScratch&) = delete;
  ColorsScratch& operator=(const ColorsScratch&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

LiveTargetProblem LiveTargetProblem::badSurface(const std::string& surface) {
  return {Case::badSurface, "unknown surface '" + surface + std::string(kBadSurfaceHint)};
}
LiveTargetProblem LiveTargetProblem::badEnvironment(const std::string& entry) {
  return {Case::badEnvironment, std::string(kBadEnvironment) + entry + "'"};
}
LiveTargetProblem LiveTargetProblem::noTarget() { return {Case::noTarget, std::string(kNoTarget)}; }
LiveTargetProblem LiveTargetProblem::bothTargets() { return {Case::bothTargets, std::string(kBothTargets)}; }
LiveTargetProblem LiveTargetProblem::launchOptionsWithoutApp() {
  return {Case::launchOptionsWithoutApp, std::string(kLaunchOptionsWithoutApp)};
}

std::map<std::string, std::string> LiveTarget::parseEnvironment(const std::vector<std::string>& entries) {
  std::map<std::string, std::string> environment;
  for (const std::string& entry : entries) {
    std::size_t equals = entry.find('=');
    if (equals == std::string::npos || equals == 0) throw Problem::badEnvironment(entry);
    environment[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return environment;
}

void LiveTarget::validate() const {
  if (!pid && !app) throw Problem::noTarget();
  if (pid && app) throw Problem::bothTargets();
  if (pid && (!launchArguments.empty() || !environment.empty())) throw Problem::launchOptionsWithoutApp();
  resolvedSurface();
}

std::optional<witness::Surface> LiveTarget::resolvedSurface() const {
  if (namesAllSurfaces(surface)) return std::nullopt;
  std::optional<witness::Surface> parsed = witness::Surface::fromArgument(surface);
  if (!parsed) throw Problem::badSurface(surface);
  return parsed;
}

witness::Surface LiveTarget::singleSurface() const { return resolvedSurface().value_or(witness::Surface::window(0)); }

long LiveTarget::launch(LiveServices& services, const std::vector<std::string>& extraArguments,
                        foundation::CancellationToken token) const {
  std::vector<std::string> arguments = launchArguments;
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  return services.launch(std::filesystem::path(*app), arguments, environment, singleSurface(), timeout, token);
}

SemanticNode LiveTarget::readTree(LiveServices& services, long pid, bool colors) const {
  witness::Surface chosen = singleSurface();
  if (!colors) return services.readSurface(pid, chosen).tree;
  ColorsScratch scratch;
  return services.readTreeWithColors(pid, chosen, scratch.path());
}

}  // namespace quorbelui::cli
