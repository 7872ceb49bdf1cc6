// Judging a tree with the standard rules, beside reading the same tree from
// JSON, for generated page-like trees of 1,000, 10,000 and 100,000 nodes; and
// judging crowds of nodes on one spot, whose overlaps the rules count rather
// than list (3,000 and 30,000 siblings; 100 and 1,000 groups of 1,000 leaves).
// the whole `quorbelui judge --external` process on the tree's file against a
// process that only parses the file with simdjson and visits every value
// (bench_json_floor), both started fresh each time.
//
// Counters of judgeProcess: the fastest wall time of each process in ms,
// their peak resident memory in MiB, and x_floor and x_memory, the program's
// figures over the floor's.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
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
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/file_io.hpp"

#include "bench/generated_page.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace {

using quorbelui::LintContext;
using quorbelui::Rect;
using quorbelui::Role;
using quorbelui::RuleEngine;
using quorbelui::SemanticNode;

struct Page {
  SemanticNode tree;
  std::string json;
  LintContext context;
};

const Page& page(std::size_t nodes) {
  static std::map<std::size_t, Page> pages;
  auto it = pages.find(nodes);
  if (it == pages.end()) {
    SemanticNode tree = quorbelui::bench::generatedPage(nodes);
    std::string json = quorbelui::writeSemanticNode(tree);
    LintContext context = LintContext::macOS(tree.frame, "bench");
    it = pages.emplace(nodes, Page{std::move(tree), std::move(json), context}).first;
  }
  return it->second;
}

void judge(benchmark::State& state) {
  const Page& p = page(static_cast<std::size_t>(state.range(0)));
  std::size_t findings = 0;
  for (auto _ : state) {
    quorbelui::Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), p.tree, p.context, false);
    findings = quorbel.findings.size();
    benchmark::DoNotOptimize(quorbel);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["nodes"] = static_cast<double>(p.tree.flattened().size());
}

void readJson(benchmark::State& state) {
  const Page& p = page(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(quorbelui::readSemanticNode(p.json));
  state.counters["bytes"] = static_cast<double>(p.json.size());
}

SemanticNode spot(std::string id, Role role) {
  SemanticNode node;
  node.id = std::move(id);
  node.role = std::move(role);
  node.frame = Rect{0, 0, 10, 10};
  return node;
}

// `siblings` nodes on one 10 x 10 frame under a root.
SemanticNode crowd(std::size_t siblings) {
  SemanticNode root = spot("root", Role::Kind::container);
  root.frame = Rect{0, 0, 390, 844};
  for (std::size_t i = 0; i < siblings; ++i) root.children.push_back(spot("s" + std::to_string(i), Role::Kind::text));
  return root;
}

// `groups` containers of 1,000 leaves each, all on one spot.
SemanticNode crowdedGroups(std::size_t groups) {
  SemanticNode root = spot("root", Role::Kind::container);
  root.frame = Rect{0, 0, 390, 844};
  for (std::size_t g = 0; g < groups; ++g) {
    root.children.push_back(spot("g" + std::to_string(g), Role::Kind::container));
    root.children.back().children.assign(1000, spot("", Role::Kind::text));
  }
  return root;
}

void judgeTree(benchmark::State& state, const SemanticNode& tree) {
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 844}, "bench");
  std::size_t findings = 0;
  for (auto _ : state) {
    quorbelui::Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
    findings = quorbel.findings.size();
    benchmark::DoNotOptimize(quorbel);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["nodes"] = static_cast<double>(tree.flattened().size());
}

void judgeCrowd(benchmark::State& state) { judgeTree(state, crowd(static_cast<std::size_t>(state.range(0)))); }

void judgeCrowdedGroups(benchmark::State& state) {
  judgeTree(state, crowdedGroups(static_cast<std::size_t>(state.range(0))));
}

BENCHMARK(judge)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(judgeCrowd)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(judgeCrowdedGroups)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(readJson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;

// A private folder for the page files, removed when the benchmark ends.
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
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

fs::path pageFile(std::size_t nodes) {
  static ScratchFolder folder;
  fs::path file = folder.path() / ("page-" + std::to_string(nodes) + ".json");
  if (!fs::exists(file)) quorbelui::foundation::writeFileAtomically(file, page(nodes).json);
  return file;
}

struct ProcessRun {
  double seconds = 0;
  double peakMiB = 0;
  int status = -1;
};

constexpr std::string_view kMeasureChild = "--measure-child";

// Starts the program with its standard output going to /dev/null and waits
// for it. Run from a freshly started process: a child's peak memory counts
// what its parent held when it was started.
ProcessRun runChild(char* const* argv) {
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

// `bench_judge --measure-child <program> <arguments...>`: runs the program
// and prints its wall time in seconds, its peak memory in MiB and its status.
int measureChild(char** argv) {
  ProcessRun run = runChild(argv);
  std::printf("%.9f %.3f %d\n", run.seconds, run.peakMiB, run.status);
  return 0;
}

// Runs the program through a fresh copy of this benchmark (see runChild).
ProcessRun runProcess(const std::vector<std::string>& arguments) {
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

fs::path besideThisProgram(const fs::path& relative) {
  return fs::read_symlink("/proc/self/exe").parent_path() / relative;
}

void judgeProcess(benchmark::State& state) {
  fs::path file = pageFile(static_cast<std::size_t>(state.range(0)));
  std::string program = besideThisProgram("../programs/quorbelui").string();
  std::string floor = besideThisProgram("bench_json_floor").string();
  ProcessRun bestJudge{std::numeric_limits<double>::infinity(), 0, 0};
  ProcessRun bestFloor = bestJudge;
  for (auto _ : state) {
    // Alternating, so that both see the same load on the machine.
    ProcessRun floorRun = runProcess({floor, file.string()});
    ProcessRun judgeRun = runProcess({program, "judge", "--external", file.string()});
    if (floorRun.status != 0 || judgeRun.status < 0 || judgeRun.status > 1) {
      state.SkipWithError("a process failed");
      return;
    }
    state.SetIterationTime(judgeRun.seconds);
    bestFloor.seconds = std::min(bestFloor.seconds, floorRun.seconds);
    bestJudge.seconds = std::min(bestJudge.seconds, judgeRun.seconds);
    bestFloor.peakMiB = std::max(bestFloor.peakMiB, floorRun.peakMiB);
    bestJudge.peakMiB = std::max(bestJudge.peakMiB, judgeRun.peakMiB);
  }
  state.counters["floor_ms"] = bestFloor.seconds * 1e3;
  state.counters["judge_ms"] = bestJudge.seconds * 1e3;
  state.counters["x_floor"] = bestJudge.seconds / bestFloor.seconds;
  state.counters["floor_MiB"] = bestFloor.peakMiB;
  state.counters["judge_MiB"] = bestJudge.peakMiB;
  state.counters["x_memory"] = bestJudge.peakMiB / bestFloor.peakMiB;
  state.counters["MB_in"] = static_cast<double>(fs::file_size(file)) / 1e6;
}

BENCHMARK(judgeProcess)->Arg(10000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(judgeProcess)->Arg(100000)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps the console output and collects the times for the summary table
// (the fastest of the repetitions asked for with --benchmark_repetitions).
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      long nodes = std::stol(run.run_name.args);
      // The fastest repetition is the one least disturbed by other work on the machine.
      auto [it, added] = milliseconds[name].try_emplace(nodes, run.GetAdjustedRealTime());  // in the unit set above
      if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::map<long, double>> milliseconds;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && argv[1] == kMeasureChild) return measureChild(argv + 2);
  // Keep freed memory in the process, as a long-running judge would, so the
  // times measure the work and not the kernel handing out fresh pages again.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%10s %14s %14s %8s\n", "nodes", "judge ms", "read JSON ms", "ratio");
  for (const auto& [nodes, judgeMs] : reporter.milliseconds["judge"]) {
    double readMs = reporter.milliseconds["readJson"][nodes];
    std::printf("%10ld %14.2f %14.2f %8.2f\n", nodes, judgeMs, readMs, readMs > 0 ? judgeMs / readMs : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
