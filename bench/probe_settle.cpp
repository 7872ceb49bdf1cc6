// Hosting a generated scenario of 500 probed rows: construction with the first
// layout and tree assembly, beside one settle pass over unchanged content (a
// forced layout pass and the progress token). The pump makes such a pass
// every 5 ms, so it has to stay a small fraction of the first layout.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/probed_rows.hpp"
#include "probe/host/oracle_host.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace {

using quorbelui::Size;
using quorbelui::foundation::MainLoop;
using quorbelui::foundation::ManualTimeSource;
using quorbelui::probe::OracleHost;
using quorbelui::probe::Quiescence;
using quorbelui::probe::QuorbelClock;
using quorbelui::probe::SettlePolicy;

constexpr int kRows = 500;

std::unique_ptr<OracleHost> hostRows(MainLoop& loop) {
  return std::make_unique<OracleHost>(std::make_shared<quorbelui::bench::ProbedRows>(kRows), Size{390, 4096}, 3,
                                      SettlePolicy::skipAnimations, std::make_shared<QuorbelClock>(), std::nullopt,
                                      loop);
}

void constructionWithFirstLayout(benchmark::State& state) {
  MainLoop loop(std::make_shared<ManualTimeSource>());
  for (auto _ : state) {
    auto host = hostRows(loop);
    benchmark::DoNotOptimize(host->latestTree());
  }
}
BENCHMARK(constructionWithFirstLayout)->Unit(benchmark::kMillisecond);

void settlePassOverUnchangedContent(benchmark::State& state) {
  MainLoop loop(std::make_shared<ManualTimeSource>());
  auto host = hostRows(loop);
  host->currentTree();
  for (auto _ : state) {
    host->settleTarget().layoutPass();
    benchmark::DoNotOptimize(Quiescence::progressToken(host->sink(), *host->clock()));
  }
}
BENCHMARK(settlePassOverUnchangedContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
