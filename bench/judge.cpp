// Judging a tree with the standard rules, beside reading the same tree from
// JSON, for generated page-like trees of 1,000, 10,000 and 100,000 nodes; and
// judging crowds of nodes on one spot, whose overlaps the rules count rather
// than list (3,000 and 30,000 siblings; 100 and 1,000 groups of 1,000 leaves);
// reading and judging a document as the judge command does, from its nodes in
// pre-order, beside reading it as a nested tree and judging that; and
// the whole `quorbelui judge --external` process on the tree's file against a
// process that only parses the file with simdjson and visits every value
// (bench_json_floor), both started fresh each time, for the page-like trees
// and for trees of a million small nodes.
//
// Counters of the process benchmarks: the fastest wall time of each process in ms,
// their peak resident memory in MiB, and x_floor and x_memory, the program's
// figures over the floor's.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/file_io.hpp"

#include "bench/generated_page.hpp"
#include "bench/process_runs.hpp"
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

// What the judge command does with a document: its nodes read in pre-order
// into the flat view, then judged, without the nested tree.
void readAndJudgeView(benchmark::State& state) {
  const Page& p = page(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    quorbelui::FlatTree view(quorbelui::readPreOrderNodes(p.json));
    benchmark::DoNotOptimize(RuleEngine::run(RuleEngine::standardRules(), view, p.context));
  }
}

// The same as the nested tree: read, then judged (the view built over it).
void readAndJudgeTree(benchmark::State& state) {
  const Page& p = page(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    SemanticNode tree = quorbelui::readSemanticNode(p.json);
    benchmark::DoNotOptimize(RuleEngine::run(RuleEngine::standardRules(), tree, p.context, false));
  }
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

// `groups` containers of `leaves` leaves each, all on one spot.
SemanticNode crowdedGroups(std::size_t groups, std::size_t leaves = 1000) {
  SemanticNode root = spot("root", Role::Kind::container);
  root.frame = Rect{0, 0, 390, 844};
  for (std::size_t g = 0; g < groups; ++g) {
    root.children.push_back(spot("g" + std::to_string(g), Role::Kind::container));
    root.children.back().children.assign(leaves, spot("", Role::Kind::text));
  }
  return root;
}

// `siblings` visible nodes of no size under a root, each a zero-size finding.
SemanticNode zeroSizeSiblings(std::size_t siblings) {
  SemanticNode root = spot("root", Role::Kind::container);
  root.frame = Rect{0, 0, 390, 844};
  SemanticNode empty = spot("", Role::Kind::text);
  empty.frame = Rect{};
  root.children.assign(siblings, empty);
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
BENCHMARK(readAndJudgeView)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(readAndJudgeTree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;
using quorbelui::bench::besideThisProgram;

const fs::path& scratchFolder() {
  static quorbelui::bench::ScratchFolder folder;
  return folder.path();
}

fs::path pageFile(std::size_t nodes) {
  fs::path file = scratchFolder() / ("page-" + std::to_string(nodes) + ".json");
  if (!fs::exists(file)) quorbelui::foundation::writeFileAtomically(file, page(nodes).json);
  return file;
}

// The tree's file under the name, written on first use.
template <typename Make>
fs::path treeFile(const std::string& name, Make make) {
  fs::path file = scratchFolder() / (name + ".json");
  if (!fs::exists(file)) quorbelui::foundation::writeFileAtomically(file, quorbelui::writeSemanticNode(make()));
  return file;
}

// The whole judge process on a tree file beside the floor on the same file.
void judgeFileProcess(benchmark::State& state, const fs::path& file) {
  std::string program = besideThisProgram("../programs/quorbelui").string();
  std::string floor = besideThisProgram("bench_json_floor").string();
  // The judgement may fail the tree (status 1).
  quorbelui::bench::compareProcesses(state, {floor, file.string()}, {program, "judge", "--external", file.string()},
                                     "judge", 1);
  state.counters["MB_in"] = static_cast<double>(fs::file_size(file)) / 1e6;
}

void judgeProcess(benchmark::State& state) {
  judgeFileProcess(state, pageFile(static_cast<std::size_t>(state.range(0))));
}

// A million small nodes in one tree: 1,000 groups of 950 leaves on one spot
// (overlaps the rules count past the finding cap), and a million zero-size
// siblings (a finding on every node).
void judgeMillionGroupedProcess(benchmark::State& state) {
  judgeFileProcess(state, treeFile("groups-1000x950", [] { return crowdedGroups(1000, 950); }));
}

void judgeMillionZeroSizeProcess(benchmark::State& state) {
  judgeFileProcess(state, treeFile("zero-size-1000000", [] { return zeroSizeSiblings(1000000); }));
}

BENCHMARK(judgeProcess)->Arg(10000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(judgeProcess)->Arg(100000)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(judgeMillionGroupedProcess)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(judgeMillionZeroSizeProcess)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps the console output and collects the times for the summary table
// (the fastest of the repetitions asked for with --benchmark_repetitions).
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.run_name.args.empty()) continue;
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
  if (std::optional<int> status = quorbelui::bench::measuredChild(argc, argv)) return *status;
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
