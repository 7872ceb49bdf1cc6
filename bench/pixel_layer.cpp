// Pixel comparison and colour sampling over screen-sized rasters.

#include <benchmark/benchmark.h>

#include <vector>

#include "kernel/pixels/color_sampler.hpp"
#include "kernel/pixels/pixel_diff.hpp"

namespace {

using namespace quorbelui;

PixelRaster screen(std::uint8_t shade) {
  std::vector<std::uint8_t> bytes(std::size_t{1920} * 1080 * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i / 4 % 7) * 30 + shade);
  return PixelRaster(1920, 1080, std::move(bytes));
}

void BM_PixelDiffCompare(benchmark::State& state) {
  PixelRaster a = screen(0), b = screen(static_cast<std::uint8_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PixelDiff::compare(a, b, PixelTolerance::standard));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(a.samples().size()));
}
BENCHMARK(BM_PixelDiffCompare)->Arg(0)->Arg(3);

void BM_PixelDiffHeatMap(benchmark::State& state) {
  PixelRaster a = screen(0), b = screen(3);
  for (auto _ : state) benchmark::DoNotOptimize(PixelDiff::heatMap(a, b, PixelTolerance::standard));
}
BENCHMARK(BM_PixelDiffHeatMap);

// A whole-screen node: the stride keeps the reads near the sampling budget.
void BM_ColorSamplerWholeScreen(benchmark::State& state) {
  PixelRaster a = screen(0);
  for (auto _ : state) benchmark::DoNotOptimize(ColorSampler::sample(a, 0, 0, 1920, 1080, SampledColor{255, 255, 255}));
}
BENCHMARK(BM_ColorSamplerWholeScreen);

void BM_ColorSamplerAnnotateList(benchmark::State& state) {
  PixelRaster a = screen(0);
  SemanticNode root;
  root.frame = {0, 0, 960, 540};
  for (int i = 0; i < 100; ++i) {
    SemanticNode row;
    row.frame = {0, 5.0 * i, 960, 5};
    root.children.push_back(row);
  }
  for (auto _ : state) benchmark::DoNotOptimize(ColorSampler::annotate(root, a, 2, 0, 0, std::nullopt));
}
BENCHMARK(BM_ColorSamplerAnnotateList);

}  // namespace

BENCHMARK_MAIN();
