// The live runtime's own work against reading the tree it works on. The
// fixture serves 1,000 and 10,000 texts in rows of 300; each is read over
// the bus (BM_DecodeFromBus, the floor; the reader keeps 100 children per
// node). On trees of the same shape and full size, built in memory, a settle
// poll's own work (bounding to 100 children per node, comparing with the
// previous tree, searching for the expected text) is to cost at most 0.25 of
// that read at 10,000 texts, and assembling a step from the bounded trees
// (diff, compact delta, shaping) at most as much as the read. The fastest of
// three repetitions counts; the ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/summary_reporter.hpp"
#include "live/runtime/live_runtime.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/reading/ax_reader.hpp"

namespace ax = quorbelui::platform::accessibility;
namespace live = quorbelui::cli::LiveRuntime;
using quorbelui::SemanticNode;
using quorbelui::witness::AXReader;
using quorbelui::witness::Surface;

namespace {

constexpr const char* kAbsentText = "no node holds this text";
constexpr int kRowLength = 300;

SemanticNode textNode(const std::string& path, int index, double y) {
  SemanticNode node;
  node.role = quorbelui::Role::Kind::text;
  node.text = "Item " + std::to_string(index);
  node.frame = {0, y, 60, 15};
  node.structuralPath = path;
  node.isVisible = true;
  return node;
}

// `texts` texts in rows of 300, as the fixture's rows screen shows them.
SemanticNode rowsTree(int texts) {
  SemanticNode root;
  root.role = quorbelui::Role::Kind::container;
  root.structuralPath = "root";
  root.frame = {0, 0, 480, 640};
  for (int first = 0, row = 0; first < texts; first += kRowLength, ++row) {
    SemanticNode group;
    group.role = quorbelui::Role::Kind::container;
    group.structuralPath = "root/container[" + std::to_string(row) + "]";
    for (int i = first; i < std::min(texts, first + kRowLength); ++i)
      group.children.push_back(
          textNode(group.structuralPath + "/text[" + std::to_string(i - first) + "]", i, 15.0 * i));
    root.children.push_back(std::move(group));
  }
  return root;
}

// One fixture serving `texts` texts in rows of 300, and the tree it serves.
struct Served {
  explicit Served(int texts)
      : fixture(folder, {"--screen", "rows:" + std::to_string(texts), "--lifetime", "600"}) {}
  SemanticNode read() { return reader.readSurface(fixture.pid(), Surface::window(0)).tree; }

  quorbelui::testing::TemporaryFolder scratch{"live-settle-bench"};
  std::filesystem::path folder = scratch / "bus";
  ax::testing::FixtureProcess fixture;
  ax::BusElementSource source{folder};
  AXReader reader{source};
};

Served& served(int texts) {
  static std::map<int, std::unique_ptr<Served>> instances;
  std::unique_ptr<Served>& instance = instances[texts];
  if (!instance) instance = std::make_unique<Served>(texts);
  return *instance;
}

void BM_DecodeFromBus(benchmark::State& state) {
  Served& s = served(static_cast<int>(state.range(0)));
  if (!s.fixture.ready()) {
    state.SkipWithError("the fixture did not start");
    return;
  }
  std::size_t nodes = 0;
  for (auto _ : state) nodes = s.read().flattened().size();
  state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_SettlePoll(benchmark::State& state) {
  const SemanticNode read = rowsTree(static_cast<int>(state.range(0)));
  const SemanticNode previous = read.boundingChildren(live::observedChildLimit);
  state.counters["nodes"] = static_cast<double>(read.flattened().size());
  for (auto _ : state) {
    SemanticNode current = read.boundingChildren(live::observedChildLimit);
    benchmark::DoNotOptimize(current == previous);
    benchmark::DoNotOptimize(live::treeContainsText(current, kAbsentText));
  }
}

// The first text of the last row changed by the action.
SemanticNode changedAfter(SemanticNode tree) {
  SemanticNode* row = &tree;
  while (!row->children.empty() && !row->children.back().children.empty()) row = &row->children.back();
  if (!row->children.empty()) row->children.front().text = "Changed";
  return tree;
}

void BM_StepAssembly(benchmark::State& state) {
  const SemanticNode before = rowsTree(static_cast<int>(state.range(0))).boundingChildren(live::observedChildLimit);
  const SemanticNode after = changedAfter(before);
  const auto start = quorbelui::foundation::LoopClock::now();
  for (auto _ : state) {
    live::StepInputs inputs{before,        after, {}, std::nullopt, std::nullopt, "root", true, start,
                            start + std::chrono::milliseconds(150)};
    benchmark::DoNotOptimize(live::assembleStep(inputs));
  }
}

BENCHMARK(BM_DecodeFromBus)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_SettlePoll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_StepAssembly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quorbelui::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto const& times = reporter.milliseconds;
  for (const char* size : {"1000", "10000"}) {
    std::string floor = std::string("BM_DecodeFromBus/") + size + "/repeats:3/real_time";
    double poll = quorbelui::bench::ratio(times, std::string("BM_SettlePoll/") + size + "/repeats:3/real_time", floor);
    double step =
        quorbelui::bench::ratio(times, std::string("BM_StepAssembly/") + size + "/repeats:3/real_time", floor);
    std::printf("\n%s texts: settle poll / decode %.3f, step assembly / decode %.3f", size, poll, step);
  }
  std::printf("\n(at 10000: poll at most 0.25, step at most 1)\n");
  benchmark::Shutdown();
  return 0;
}
