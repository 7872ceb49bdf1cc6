#pragma once
// A console reporter that also keeps the fastest time of each run name, so
// that a benchmark program can print the ratios it is judged by.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quorbelui::bench {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    for (Run const& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      auto [it, added] = milliseconds.try_emplace(run.benchmark_name(), run.GetAdjustedRealTime());
      if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // In each run's own time unit: compare runs of one unit only.
  std::map<std::string, double> milliseconds;
};

// The time of one run over another's; 0 when either is missing.
inline double ratio(std::map<std::string, double> const& times, std::string const& over, std::string const& under) {
  auto a = times.find(over);
  auto b = times.find(under);
  return a == times.end() || b == times.end() || b->second <= 0 ? 0.0 : a->second / b->second;
}

}  // namespace quorbelui::bench
