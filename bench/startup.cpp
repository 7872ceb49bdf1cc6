// What one call of the program costs when there is little to do: the whole
// `quorbelui --version` process and the whole `quorbelui judge --external`
// process on a ten-node tree, each beside a process that only reads, parses
// and walks the same tree file (bench_json_floor), both started fresh each
// time and alternated.
//
// Counters: the fastest wall time of each process in ms, their peak resident
// memory in MiB, and x_floor and x_memory, the program's figures over the floor's.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/generated_page.hpp"
#include "bench/process_runs.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/file_io.hpp"

namespace {

namespace fs = std::filesystem;
using quorbelui::bench::besideThisProgram;

constexpr std::size_t kNodes = 10;

const fs::path& treeFile() {
  static quorbelui::bench::ScratchFolder folder;
  static const fs::path file = [] {
    fs::path path = folder.path() / "tree.json";
    quorbelui::foundation::writeFileAtomically(
        path, quorbelui::writeSemanticNode(quorbelui::bench::generatedPage(kNodes)));
    return path;
  }();
  return file;
}

std::string program() { return besideThisProgram("../programs/quorbelui").string(); }
std::string floorProgram() { return besideThisProgram("bench_json_floor").string(); }

void version(benchmark::State& state) {
  quorbelui::bench::compareProcesses(state, {floorProgram(), treeFile().string()}, {program(), "--version"},
                                     "version");
}

void judgeSmallTree(benchmark::State& state) {
  // The judgement may fail the tree (status 1).
  quorbelui::bench::compareProcesses(state, {floorProgram(), treeFile().string()},
                                     {program(), "judge", "--external", treeFile().string()}, "judge", 1);
}

BENCHMARK(version)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(judgeSmallTree)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> status = quorbelui::bench::measuredChild(argc, argv)) return *status;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
