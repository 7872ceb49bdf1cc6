// Reading and writing semantic trees as JSON, per node.

#include <benchmark/benchmark.h>

#include "bench/generated_tree.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/heap_pages.hpp"

namespace {

using namespace quorbelui;

void setPerNode(benchmark::State& state, std::size_t nodes) {
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void ReadTree(benchmark::State& state) {
  auto nodes = static_cast<std::size_t>(state.range(0));
  std::string text = writeSemanticNode(bench::generatedTree(nodes));
  for (auto _ : state) benchmark::DoNotOptimize(readSemanticNode(text));
  setPerNode(state, nodes);
}

void WriteTree(benchmark::State& state) {
  auto nodes = static_cast<std::size_t>(state.range(0));
  SemanticNode tree = bench::generatedTree(nodes);
  for (auto _ : state) benchmark::DoNotOptimize(writeSemanticNode(tree));
  setPerNode(state, nodes);
}

BENCHMARK(ReadTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The heap the program runs with (see programs/quorbelui).
  quorbelui::foundation::preferHugeHeapPages(std::size_t(64) << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
