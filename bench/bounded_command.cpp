// Starting a child through the bounded runner beside a bare posix_spawn and
// waitpid of the same program; `quorbelui appkit --judge` on the example
// runner beside the runner's render piped into `quorbelui judge -`; and the
// cost bubblewrap's denial adds to a start. The guarded start alone shows how
// much of the bounded start is the process guardian's. Each pair alternates, so both see
// the same load; the counters are the fastest times in ms and their ratio.
//
// Targets: x_floor <= 1.3 for the bounded start, <= 1.1 for appkit.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "bench/paired_runs.hpp"
#include "runtime/process/bounded_command.hpp"
#include "runtime/sandbox/system_access_denial.hpp"
#include "process-guardian/process/guarded_process.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using quorbelui::bench::compare;
namespace Bounded = quorbelui::cli::BoundedCommand;
namespace Denial = quorbelui::cli::SystemAccessDenial;
using Clock = std::chrono::steady_clock;

fs::path besideThisProgram(const fs::path& relative) {
  return fs::read_symlink("/proc/self/exe").parent_path() / relative;
}

pid_t spawn(const std::vector<std::string>& arguments, int input, int output) {
  std::vector<std::string> copy = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copy) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool reaped(pid_t pid) {
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

bool spawnAndWait(const std::vector<std::string>& arguments) { return reaped(spawn(arguments, -1, -1)); }

// `producer | consumer`, both started here.
bool piped(const std::vector<std::string>& producer, const std::vector<std::string>& consumer) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  pid_t first = spawn(producer, -1, ends[1]);
  pid_t second = spawn(consumer, ends[0], -1);
  ::close(ends[0]);
  ::close(ends[1]);
  bool ok = reaped(first);
  return reaped(second) && ok;
}

bool bounded(const fs::path& program, const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& environment = {},
             std::optional<std::vector<std::string>> inherited = std::nullopt) {
  Bounded::Request request{program, arguments, fs::current_path(), environment, 60, 8388608, true, inherited};
  Bounded::Result result = Bounded::run(request);
  return result.code <= 1;
}

void boundedTrue(benchmark::State& state) {
  compare(
      state, [] { return spawnAndWait({"/bin/true"}); }, [] { return bounded("/bin/true", {}); }, "spawn_ms",
      "bounded_ms");
}

// The guarded start alone (guardian, lifeline, session sweeps), which the
// bounded runner is built on: where the bounded start's cost lies.
void guardedTrue(benchmark::State& state) {
  compare(
      state, [] { return spawnAndWait({"/bin/true"}); },
      [] {
        auto process = quorbelui::guardian::GuardedProcess::spawn({"/bin/true", {}, "/", {}, {}, {}, {}});
        while (!process->status()) process->waitForExitEvent(0.02);
        return process->stop(0) == 0;
      },
      "spawn_ms", "guarded_ms");
}

void appkitJudge(benchmark::State& state) {
  const std::string quorbelui = besideThisProgram("../programs/quorbelui").string();
  const std::string runner = besideThisProgram("../example-programs/appkit-runner").string();
  compare(
      state,
      [&] {
        return piped({runner, "render", "Card"}, {quorbelui, "judge", "-"});
      },
      [&] {
        return spawnAndWait({quorbelui, "appkit", "--runner", runner, "--subject", "Card", "--judge"});
      },
      "pipe_ms", "appkit_ms");
}

// The denial's start: bwrap's namespaces and mounts around /bin/true.
void deniedTrue(benchmark::State& state) {
  if (::access(std::string(Denial::kSandboxTool).c_str(), X_OK) != 0) {
    state.SkipWithError("bubblewrap is not installed");
    return;
  }
  compare(
      state, [] { return bounded("/bin/true", {}); },
      [] {
        Denial::Planned planned = Denial::plan("/bin/true", {}, true, std::string(Denial::kSandboxTool));
        const auto* plan = std::get_if<Denial::Plan>(&planned.outcome);
        bool ok = plan && bounded(plan->executable, plan->arguments, plan->environment, plan->inheritedVariables);
        if (planned.scratch) fs::remove_all(*planned.scratch);
        return ok;
      },
      "bounded_ms", "denied_ms");
}

BENCHMARK(boundedTrue)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(guardedTrue)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(appkitJudge)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(deniedTrue)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
