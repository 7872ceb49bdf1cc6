// Appending layout measurements to the probe recorder, 10^4 and 10^6 of them
// spread over 3,000 probe ids, as every layout pass of a long-lived scenario
// does. The "append" counter is the time per append: compaction runs inside
// the appends, so the longer run costs the same per append once the log has
// reached its bounded size.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "probe/recorder/probe_recorder.hpp"

namespace {

using quorbelui::Size;
using quorbelui::probe::ProbeMeasurement;
using quorbelui::probe::ProbeRecorder;

constexpr int kIds = 3000;

void appendMeasurements(benchmark::State& state) {
  const auto count = state.range(0);
  std::vector<std::string> ids;
  for (int i = 0; i < kIds; ++i) ids.push_back("probe-" + std::to_string(i));
  for (auto _ : state) {
    ProbeRecorder recorder;
    for (std::int64_t i = 0; i < count; ++i) {
      // A few distinct answers per id, as text that wraps differently does.
      const double width = 100 + static_cast<double>(i % 5);
      recorder.record(ProbeMeasurement{
          ids[static_cast<std::size_t>(i % kIds)], {width, {}}, {width, 20}, {width, 20}, {width, 20}});
    }
    benchmark::DoNotOptimize(recorder.measurements().size());
  }
  state.counters["append"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(appendMeasurements)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
