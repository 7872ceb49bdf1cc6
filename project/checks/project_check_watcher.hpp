#pragma once
// Re-running a project's checks when its sources change: a fingerprint of
// the sources taken from file metadata alone, a polling loop around a run,
// and the one-line summary of how a cycle's report differs from the last.
// It polls; no file-system events are used.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::ProjectCheckWatcher {

// The shortest poll interval, and the longest one taken.
inline constexpr double minimumInterval = 0.1;
inline constexpr double maximumInterval = 86400;

// The lower-case hexadecimal SHA-256 of the sorted lines "path|size|mtime"
// of the project's fixed files and its source files, the root reached
// through links. Symbolic links inside are neither followed nor counted;
// build, dependency and report folders and packages are not entered. Never
// fails: what cannot be read is left out.
std::string sourceFingerprint(const std::filesystem::path& root);

// "[watch #N] initial: ...", "[watch #N] P -> S [changes]" or "[watch #N] unchanged: ...".
std::string formatDelta(const ProjectCheckReport* previous, const ProjectCheckReport& current, std::int64_t cycle);

struct Loop {
  std::function<std::string()> fingerprint;
  // Sleeps that many seconds; throws when it is cut short.
  std::function<void(double seconds)> pause;
  // After each run: the cycle, the previous report (none for the first) and the current one.
  std::function<void(std::int64_t cycle, const ProjectCheckReport* previous, const ProjectCheckReport& current)>
      onCycle;
  std::function<ProjectCheckReport()> runOnce;
};

// The poll interval taken for a requested one: at least 0.1 s (NaN too), at most a day.
double pollInterval(double requestedSeconds);
// The pause after a change is seen, before the run: a quarter of the interval within [0.05, 0.15].
double settlePause(double intervalSeconds);

// Runs once, then polls and re-runs on every change, until `maxCycles` runs
// (0 or less: no limit), a stop request, or a pause that throws; returns the
// last report. An error of onCycle ends it with that error.
ProjectCheckReport watch(std::int64_t maxCycles, double intervalSeconds, const Loop& loop, std::stop_token stop = {});

}  // namespace quorbelui::cli::ProjectCheckWatcher
