#pragma once
// Whole processes measured from outside: wall time and peak resident memory
// of a program started fresh, alternated with a floor program so that both
// see the same load on the machine.
//
// A child's peak memory counts what its parent held when it was started, so
// each program is started through a fresh copy of the benchmark itself:
// a benchmark's main calls `measuredChild(argc, argv)` first and returns its
// status when it is one.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::bench {

namespace fs = std::filesystem;

// A private folder for input files, removed when the value is destroyed.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorbelui-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct ProcessRun {
  double seconds = 0;
  double peakMiB = 0;
  int status = -1;
};

inline constexpr std::string_view kMeasureChild = "--measure-child";

// Starts the program with its standard output going to /dev/null and waits for it.
inline ProcessRun runChild(char* const* argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ProcessRun run;
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// `<benchmark> --measure-child <program> <arguments...>`: runs the program and
// prints its wall time in seconds, its peak memory in MiB and its status.
// Empty when the arguments do not ask for that.
inline std::optional<int> measuredChild(int argc, char** argv) {
  if (argc < 3 || argv[1] != kMeasureChild) return std::nullopt;
  ProcessRun run = runChild(argv + 2);
  std::printf("%.9f %.3f %d\n", run.seconds, run.peakMiB, run.status);
  return 0;
}

// Runs the program through a fresh copy of this benchmark (see runChild).
inline ProcessRun runProcess(const std::vector<std::string>& arguments) {
  std::vector<std::string> launch{fs::read_symlink("/proc/self/exe").string(), std::string(kMeasureChild)};
  launch.insert(launch.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : launch) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int report[2];
  if (::pipe(report) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, report[0]);
  pid_t pid;
  ProcessRun run;
  bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(report[1]);
  std::string line;
  char buffer[256];
  for (ssize_t count; (count = ::read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, count);
  ::close(report[0]);
  if (!started) return run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::sscanf(line.c_str(), "%lf %lf %d", &run.seconds, &run.peakMiB, &run.status);
  return run;
}

inline fs::path besideThisProgram(const fs::path& relative) {
  return fs::read_symlink("/proc/self/exe").parent_path() / relative;
}

// The measured process beside the floor process, alternating each iteration.
// Counters: floor_ms and <name>_ms (fastest wall times), floor_MiB and
// <name>_MiB (largest peak memory), x_floor and x_memory (measured over floor).
// The measured program may end with a status up to `highestStatus`.
inline void compareProcesses(benchmark::State& state, const std::vector<std::string>& floor,
                             const std::vector<std::string>& measured, const std::string& name,
                             int highestStatus = 0) {
  ProcessRun bestMeasured{std::numeric_limits<double>::infinity(), 0, 0};
  ProcessRun bestFloor = bestMeasured;
  for (auto _ : state) {
    ProcessRun floorRun = runProcess(floor);
    ProcessRun measuredRun = runProcess(measured);
    if (floorRun.status != 0 || measuredRun.status < 0 || measuredRun.status > highestStatus) {
      state.SkipWithError("a process failed");
      return;
    }
    state.SetIterationTime(measuredRun.seconds);
    bestFloor.seconds = std::min(bestFloor.seconds, floorRun.seconds);
    bestMeasured.seconds = std::min(bestMeasured.seconds, measuredRun.seconds);
    bestFloor.peakMiB = std::max(bestFloor.peakMiB, floorRun.peakMiB);
    bestMeasured.peakMiB = std::max(bestMeasured.peakMiB, measuredRun.peakMiB);
  }
  state.counters["floor_ms"] = bestFloor.seconds * 1e3;
  state.counters[name + "_ms"] = bestMeasured.seconds * 1e3;
  state.counters["x_floor"] = bestMeasured.seconds / bestFloor.seconds;
  state.counters["floor_MiB"] = bestFloor.peakMiB;
  state.counters[name + "_MiB"] = bestMeasured.peakMiB;
  state.counters["x_memory"] = bestMeasured.peakMiB / bestFloor.peakMiB;
}

}  // namespace quorbelui::bench
