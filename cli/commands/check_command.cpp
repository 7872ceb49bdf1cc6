#include "cli/commands/check_command.hpp"

#include <chrono>
#include <cmath>
#include <future>
#include <stdexcept>
#include <stop_token>
#include <thread>

#include "runtime/output/output_sink.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "runtime/process/build_guard.hpp"
#include "project/checks/check_pass_sessions.hpp"
#include "project/checks/project_check_runtime.hpp"
#include "project/checks/project_check_watcher.hpp"
#include "project/reports/check_report_formatter.hpp"
#include "runtime/process/runtime_shutdown.hpp"
#include "web/stoppable_sleep.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kCheckFolderPrefix = "quorbelui-check-";
constexpr std::string_view kPassBrowserCleanup = "Browser cleanup incomplete";
constexpr std::string_view kPassWriteFailedLead = "Failed to write report output: ";
constexpr std::string_view kPassWriteFailed = "Failed to write report output";
constexpr std::string_view kNoPassFolderLead = "Could not prepare the check pass: ";
// The shortest pause the watch loop sleeps.
constexpr double kShortestPause = 0.05;

int exitStatusOf(const ProjectCheckReport& report) {
  if (report.status == ProjectCheckReport::passStatus) return 0;
  if (report.status == ProjectCheckReport::failStatus) return 1;
  return 2;
}

// Sleeps max(seconds, 0.05); a stop request cuts it short and throws.
void watchPause(double seconds, const std::stop_token& stop) {
  const double taken = std::max(seconds, kShortestPause);
  const auto duration = std::chrono::nanoseconds(static_cast<std::int64_t>(taken * 1e9));
  if (!web::sleepUnlessStopped(duration, stop)) throw std::runtime_error("pause cancelled");
}

void writeNotes(const std::vector<ProjectCheckReport::Entry>& entries) {
  for (const auto& note :
       {CheckCommand::Note(QuorbelOutput::paintUnverifiedNote), CheckCommand::Note(QuorbelOutput::notJudgedNote)})
    for (const std::string& line : CheckCommand::entryNotes(entries, note)) writeToStandardError(line + "\n");
}

}  // namespace

std::vector<std::string> CheckCommand::entryNotes(const std::vector<ProjectCheckReport::Entry>& entries,
                                                  const Note& note) {
  std::vector<std::string> lines;
  for (const ProjectCheckReport::Entry& entry : entries) {
    if (!entry.quorbel) continue;
    if (std::optional<std::string> text = note(*entry.quorbel)) lines.push_back(entry.name + ": " + *text);
  }
  return lines;
}

ProjectCheckReport CheckCommand::runCheckPass() const {
  std::optional<CheckPassSessions> sessions;
  try {
    sessions.emplace(kCheckFolderPrefix);
  } catch (const std::exception& error) {
    return ProjectCheckReport(std::string(ProjectCheckReport::unavailableStatus), {},
                              std::string(kNoPassFolderLead) + error.what());
  }
  const std::filesystem::path executable(BuildGuard::standardExecutablePath());
  std::stop_source stop;
  std::promise<ProjectCheckReport> promised;
  std::shared_future<ProjectCheckReport> finished = promised.get_future().share();
  // A signal stops the run, waits for it, closes the browsers and ends the process.
  RuntimeShutdown shutdown([&] { return sessions->closeAll(); }, std::nullopt,
                           [&] {
                             stop.request_stop();
                             finished.wait();
                           });
  std::jthread task([&] {
    try {
      promised.set_value(
          ProjectCheckRuntime::run(root, executable, sessions->manager(), filter, matrixPreset, {}, stop.get_token()));
    } catch (...) {
      promised.set_exception(std::current_exception());
    }
  });
  ProjectCheckReport report = finished.get();
  task.join();
  // Only the signal path stops the run: wait for it to end the process.
  if (stop.stop_requested()) shutdown.uninstall();
  std::vector<std::string> failures = sessions->closeAll();
  // A signal that came while closing ends the process here.
  shutdown.uninstall();
  if (!failures.empty()) report = report.unavailable(std::string(kPassBrowserCleanup));
  writeNotes(report.checks);
  return report;
}

bool CheckCommand::emitReport(ProjectCheckReport report) const {
  try {
    writeToStandardOutput(
        CheckReportFormatter::writeRequestedOutputs(report, format, output, sarifOut, junitOut, pretty));
    return true;
  } catch (const std::exception& error) {
    writeToStandardError(std::string(kPassWriteFailedLead) + error.what() + "\n");
  }
  report = report.unavailable(std::string(kPassWriteFailed));
  writeToStandardOutput(QuorbelOutput::json(report, pretty));
  return false;
}

int CheckCommand::run() const {
  if (!watch) {
    ProjectCheckReport report = runCheckPass();
    if (!emitReport(report)) return 2;
    return exitStatusOf(report);
  }
  bool emissionFailed = false;
  std::stop_source never;
  ProjectCheckWatcher::Loop loop;
  loop.fingerprint = [this] { return ProjectCheckWatcher::sourceFingerprint(root); };
  loop.pause = [token = never.get_token()](double seconds) { watchPause(seconds, token); };
  loop.runOnce = [this] { return runCheckPass(); };
  loop.onCycle = [&](std::int64_t cycle, const ProjectCheckReport* previous, const ProjectCheckReport& current) {
    writeToStandardError(ProjectCheckWatcher::formatDelta(previous, current, cycle) + "\n");
    if (!emitReport(current)) emissionFailed = true;
  };
  ProjectCheckReport last = ProjectCheckWatcher::watch(watchMaxCycles, watchInterval, loop);
  return emissionFailed ? 2 : exitStatusOf(last);
}

}  // namespace quorbelui::cli
