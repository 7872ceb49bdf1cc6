#include "probe/timing/constrained_timing_environment.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/random_id.hpp"

extern char** environ;

namespace quorbelui::probe {
namespace fs = std::filesystem;
namespace {

constexpr const char* kProbePrefix = ".quorbelui-write-probe-";
constexpr const char* kCacheFolderName = "org.swift.swiftpm";

std::optional<std::string> variable(const ConstrainedTimingEnvironment::Environment& environment,
                                    const std::string& name) {
  const auto found = environment.find(name);
  if (found == environment.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

// Creates an empty file under a fresh name inside the folder, refusing to
// overwrite, and removes it again; false when nothing could be written.
bool acceptsProbeFile(const fs::path& folder) {
  const fs::path probe = folder / (kProbePrefix + foundation::randomUuid());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  const bool written = fd >= 0;
  if (written) ::close(fd);
  ::unlink(probe.c_str());
  return written;
}

// $HOME, else the user's entry in the password database; nothing without either.
std::optional<fs::path> homeFolder(const ConstrainedTimingEnvironment::Environment& environment) {
  if (const std::optional<std::string> home = variable(environment, "HOME")) return fs::path(*home);
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0')
    return fs::path(found->pw_dir);
  return std::nullopt;
}

bool somethingExistsAt(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

const std::vector<std::string> ConstrainedTimingEnvironment::markers = {"CI", "QUORBELUI_RECORD_TIMING_ONLY",
                                                                        "CODEX_CI", "CODEX_SANDBOX"};

ConstrainedTimingEnvironment::Sources ConstrainedTimingEnvironment::processSources() {
  return Sources{
      [] {
        Environment environment;
        for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
          const std::string text(*entry);
          const auto equals = text.find('=');
          if (equals != std::string::npos) environment.emplace(text.substr(0, equals), text.substr(equals + 1));
        }
        return environment;
      },
      []() -> std::optional<double> {
        double load[1] = {0};
        if (::getloadavg(load, 1) != 1) return std::nullopt;
        return load[0];
      },
      [] { return static_cast<std::int64_t>(::sysconf(_SC_NPROCESSORS_ONLN)); },
  };
}

std::vector<fs::path> ConstrainedTimingEnvironment::constrainedSwiftPMCachePaths() const {
  const Environment environment = sources_.environment();
  const std::optional<fs::path> home = homeFolder(environment);
  std::vector<fs::path> paths;
  const auto add = [&](const char* name, const fs::path& fallback) {
    const std::optional<std::string> set = variable(environment, name);
    if (set && fs::path(*set).is_absolute())
      paths.push_back(fs::path(*set) / kCacheFolderName);
    else if (home)
      paths.push_back(*home / fallback / kCacheFolderName);
  };
  add("XDG_DATA_HOME", fs::path(".local") / "share");
  add("XDG_CACHE_HOME", ".cache");
  return paths;
}

bool ConstrainedTimingEnvironment::hasMarker() const {
  const Environment environment = sources_.environment();
  if (environment.empty()) return false;
  for (const std::string& marker : markers)
    if (environment.count(marker) != 0) return true;
  return false;
}

bool ConstrainedTimingEnvironment::hasUnwritableSwiftPMCache() const {
  for (const fs::path& path : constrainedSwiftPMCachePaths()) {
    if (!somethingExistsAt(path)) continue;
    if (!acceptsProbeFile(path)) return true;
  }
  return false;
}

bool ConstrainedTimingEnvironment::isActive() const { return hasMarker() || hasUnwritableSwiftPMCache(); }

bool ConstrainedTimingEnvironment::canEvaluateElapsedInvariants() const {
  return sources_.environment().count(recordTimingOnlyOverride) == 0;
}

std::optional<LoadSample> ConstrainedTimingEnvironment::currentLoad() const {
  const std::optional<double> load = sources_.loadAverage();
  if (!load) return std::nullopt;
  const std::int64_t cores = sources_.activeCores();
  if (cores <= 0 || !std::isfinite(*load) || *load < 0) return std::nullopt;
  return LoadSample{*load, cores};
}

std::optional<double> ConstrainedTimingEnvironment::oversubscription() const {
  const std::optional<LoadSample> sample = currentLoad();
  if (!sample) return std::nullopt;
  return sample->load1 / static_cast<double>(sample->cores);
}

bool ConstrainedTimingEnvironment::isSeverelyOversubscribed() const {
  const std::optional<double> ratio = oversubscription();
  return ratio && *ratio >= severeOversubscription;
}

bool ConstrainedTimingEnvironment::cannotHoldAbsoluteWallClockBudget() const {
  return hasMarker() || hasUnwritableSwiftPMCache() || isSeverelyOversubscribed();
}

}  // namespace quorbelui::probe
