#pragma once
// A measured run beside its floor: the two alternate each iteration, so both
// see the same load; the counters are the fastest time of each in ms and
// their ratio ("x_floor"). A run that fails skips the benchmark.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>

namespace quorbelui::bench {

// Seconds the run took, or -1 when it failed.
inline double secondsOf(const std::function<bool()>& run) {
  auto start = std::chrono::steady_clock::now();
  if (!run()) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void compare(benchmark::State& state, const std::function<bool()>& floor,
                    const std::function<bool()>& measured, const char* floorName, const char* measuredName) {
  double bestFloor = std::numeric_limits<double>::infinity(), bestMeasured = bestFloor;
  for (auto _ : state) {
    double f = secondsOf(floor), m = secondsOf(measured);
    if (f < 0 || m < 0) {
      state.SkipWithError("a run failed");
      return;
    }
    state.SetIterationTime(m);
    bestFloor = std::min(bestFloor, f);
    bestMeasured = std::min(bestMeasured, m);
  }
  state.counters[floorName] = bestFloor * 1e3;
  state.counters[measuredName] = bestMeasured * 1e3;
  state.counters["x_floor"] = bestMeasured / bestFloor;
}

}  // namespace quorbelui::bench
