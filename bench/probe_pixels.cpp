// The pixel cache against a fresh capture of the 390 x 844 "toggle-layout"
// host: a hit reads two files and hashes the tree and the PNG, a capture
// draws the host and encodes the PNG. A hit has to cost at most a quarter
// of a capture to be worth keeping.

#include <memory>

#include <benchmark/benchmark.h>

#include "probe/host/oracle_host.hpp"
#include "probe/tests/registry/test_scenarios.hpp"
#include "testing/temporary_folder.hpp"

namespace {

using quorbelui::Size;
using quorbelui::foundation::MainLoop;
using quorbelui::foundation::ManualTimeSource;
using quorbelui::probe::OracleHost;
using quorbelui::probe::PixelBackend;
using quorbelui::probe::PixelCache;
using quorbelui::probe::QuorbelClock;
using quorbelui::probe::SettlePolicy;

std::unique_ptr<OracleHost> hostToggleLayout(MainLoop& loop) {
  return std::make_unique<OracleHost>(std::make_shared<quorbelui::probe::testing::ToggleLayout>(), Size{390, 844}, 3,
                                      SettlePolicy::skipAnimations, std::make_shared<QuorbelClock>(), std::nullopt,
                                      loop);
}

void cachedCaptureHit(benchmark::State& state) {
  MainLoop loop(std::make_shared<ManualTimeSource>());
  auto host = hostToggleLayout(loop);
  const auto tree = host->currentTree();
  quorbelui::testing::TemporaryFolder home("quorbelui-bench");
  const PixelCache cache = PixelCache::standard(home.path());
  host->capturePixelsCached(tree, cache, PixelBackend::cacheDisplay);
  for (auto _ : state) {
    auto cached = host->capturePixelsCached(tree, cache, PixelBackend::cacheDisplay);
    if (!cached.wasHit) state.SkipWithError("the cache missed");
    benchmark::DoNotOptimize(cached);
  }
}
BENCHMARK(cachedCaptureHit)->Unit(benchmark::kMillisecond);

void freshDisplayCapture(benchmark::State& state) {
  MainLoop loop(std::make_shared<ManualTimeSource>());
  auto host = hostToggleLayout(loop);
  host->currentTree();
  for (auto _ : state) benchmark::DoNotOptimize(host->capturePixels(PixelBackend::cacheDisplay));
}
BENCHMARK(freshDisplayCapture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
