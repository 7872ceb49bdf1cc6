#pragma once
// Whether absolute wall-clock budgets can be trusted in this process: not
// under continuous integration or a coding agent's sandbox, not with a
// read-only package cache, not on a machine loaded to twice its cores. Every
// query reads its sources afresh; nothing is cached and nothing throws.
//
// The sources are injectable, so that tests set the environment, the home
// folder and the load; the default instance reads the process's own.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorbelui::probe {

struct LoadSample {
  double load1 = 0;
  std::int64_t cores = 0;
  friend bool operator==(const LoadSample&, const LoadSample&) = default;
};

class ConstrainedTimingEnvironment {
 public:
  using Environment = std::map<std::string, std::string>;

  struct Sources {
    std::function<Environment()> environment;
    // The one-minute load average; nothing when it cannot be taken.
    std::function<std::optional<double>()> loadAverage;
    std::function<std::int64_t()> activeCores;
  };

  static constexpr const char* recordTimingOnlyOverride = "QUORBELUI_RECORD_TIMING_ONLY";
  static const std::vector<std::string> markers;
  static constexpr double severeOversubscription = 2.0;

  // The process's environment, getloadavg and the online processor count.
  static Sources processSources();

  explicit ConstrainedTimingEnvironment(Sources sources = processSources()) : sources_(std::move(sources)) {}

  // The package-manager cache folders, in order: $XDG_DATA_HOME/org.swift.swiftpm
  // and $XDG_CACHE_HOME/org.swift.swiftpm (defaults ~/.local/share and ~/.cache;
  // the home folder is $HOME, else the user's password entry).
  std::vector<std::filesystem::path> constrainedSwiftPMCachePaths() const;

  bool hasMarker() const;
  // An existing cache path that refuses a probe file (a regular file does).
  bool hasUnwritableSwiftPMCache() const;
  bool isActive() const;
  bool canEvaluateElapsedInvariants() const;
  std::optional<LoadSample> currentLoad() const;
  std::optional<double> oversubscription() const;
  bool isSeverelyOversubscribed() const;
  bool cannotHoldAbsoluteWallClockBudget() const;

 private:
  Sources sources_;
};

}  // namespace quorbelui::probe
