// Reading and writing semantic trees and quorbels as JSON, for generated
// page-like trees of 10,000 and 100,000 nodes and the quorbels the standard
// rules give them, beside the floor: a bare simdjson parse of the same bytes
// and a walk over every value.
//
// Counters: x_floor is the fastest run over the fastest floor run of the same
// bytes; x_read is the fastest run of a writer over the fastest read of the
// document it writes. WriteTree and WriteQuorbel build the whole text in
// memory; StreamTree hands it on in chunks, as a command writes to a file or
// standard output.

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>

#include <benchmark/benchmark.h>

#include "bench/generated_page.hpp"
#include "bench/json_walk.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/heap_pages.hpp"

namespace {

using namespace quorbelui;
using Clock = std::chrono::steady_clock;

// Text with room past its end, as files are read, so that parsers read it in place.
std::string padded(std::string text) {
  text.reserve(text.size() + foundation::kJsonPadding);
  return text;
}

struct Sample {
  SemanticNode tree;
  std::string treeText;
  Quorbel quorbel;
  std::string quorbelText;
};

const Sample& sample(std::size_t nodes) {
  static std::map<std::size_t, Sample> samples;
  auto it = samples.find(nodes);
  if (it != samples.end()) return it->second;
  SemanticNode tree = bench::generatedPage(nodes);
  LintContext context = LintContext::macOS(tree.frame, "bench");
  Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
  std::string treeText = padded(writeSemanticNode(tree));
  std::string quorbelText = padded(writeQuorbel(quorbel));
  return samples
      .emplace(nodes, Sample{std::move(tree), std::move(treeText), std::move(quorbel), std::move(quorbelText)})
      .first->second;
}

template <class Work>
double seconds(Work work) {
  Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class Work>
double fastest(Work work, int runs = 10) {
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < runs; ++i) best = std::min(best, seconds(work));
  return best;
}

// Parses with a parser that keeps its buffers, and visits every value.
class Floor {
 public:
  bench::JsonTally operator()(const std::string& text) {
    simdjson::dom::element root = parser_.parse(text).value();
    bench::JsonTally tally;
    bench::walkJson(root, tally);
    return tally;
  }

 private:
  simdjson::dom::parser parser_;
};

double floorSeconds(const std::string& text) {
  Floor floor;
  return fastest([&] { benchmark::DoNotOptimize(floor(text)); });
}

// Runs the work once per iteration and gives its fastest run.
template <class Work>
double timed(benchmark::State& state, Work work) {
  double best = std::numeric_limits<double>::infinity();
  for (auto _ : state) best = std::min(best, seconds(work));
  return best;
}

void setSize(benchmark::State& state, std::size_t nodes, const std::string& text) {
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void JsonFloor(benchmark::State& state) {
  const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
  Floor floor;
  timed(state, [&] { benchmark::DoNotOptimize(floor(s.treeText)); });
  setSize(state, s.tree.flattened().size(), s.treeText);
}

void ReadTree(benchmark::State& state) {
  const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
  double best = timed(state, [&] { benchmark::DoNotOptimize(readSemanticNode(s.treeText)); });
  setSize(state, s.tree.flattened().size(), s.treeText);
  state.counters["x_floor"] = best / floorSeconds(s.treeText);
}

void WriteTree(benchmark::State& state) {
  const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
  double best = timed(state, [&] { benchmark::DoNotOptimize(writeSemanticNode(s.tree)); });
  setSize(state, s.tree.flattened().size(), s.treeText);
  state.counters["x_floor"] = best / floorSeconds(s.treeText);
  state.counters["x_read"] = best / fastest([&] { benchmark::DoNotOptimize(readSemanticNode(s.treeText)); });
}

// As a command writes a tree to a file or standard output: in chunks, each
// handed on as it fills.
void StreamTree(benchmark::State& state) {
  const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
  std::size_t written = 0;
  auto sink = [&](std::string_view chunk) { written += chunk.size(); };
  double best = timed(state, [&] { foundation::streamJsonDocument(s.tree, foundation::JsonStyle::compact, sink); });
  benchmark::DoNotOptimize(written);
  setSize(state, s.tree.flattened().size(), s.treeText);
  state.counters["x_floor"] = best / floorSeconds(s.treeText);
  state.counters["x_read"] = best / fastest([&] { benchmark::DoNotOptimize(readSemanticNode(s.treeText)); });
}

void ReadQuorbel(benchmark::State& state) {
  const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
  double best = timed(state, [&] { benchmark::DoNotOptimize(readQuorbel(s.quorbelText)); });
  setSize(state, s.tree.flattened().size(), s.quorbelText);
  state.counters["findings"] = static_cast<double>(s.quorbel.findings.size());
  state.counters["x_floor"] = best / floorSeconds(s.quorbelText);
}

void WriteQuorbel(benchmark::State& state) {
  const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
  double best = timed(state, [&] { benchmark::DoNotOptimize(writeQuorbel(s.quorbel)); });
  setSize(state, s.tree.flattened().size(), s.quorbelText);
  state.counters["findings"] = static_cast<double>(s.quorbel.findings.size());
  state.counters["x_floor"] = best / floorSeconds(s.quorbelText);
  state.counters["x_read"] = best / fastest([&] { benchmark::DoNotOptimize(readQuorbel(s.quorbelText)); });
}

BENCHMARK(JsonFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteTree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamTree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadQuorbel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteQuorbel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The heap the program runs with (see programs/quorbelui).
  quorbelui::foundation::preferHugeHeapPages(std::size_t(64) << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
