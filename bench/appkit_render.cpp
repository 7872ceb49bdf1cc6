// Renders a widget hierarchy of 1,000 and 10,000 labels (a grid of 100
// columns) into a semantic tree, beside writing that tree as JSON; and with
// colours, beside drawing the raster and rendering the tree apart.
//
// Targets at 10,000 labels: the tree takes at most as long as writing it;
// the coloured tree at most 1.3 times the raster plus the tree; and from
// 1,000 to 10,000 labels each grows at most 12-fold.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "appkit/render/appkit_renderer.hpp"
#include "bench/summary_reporter.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/heap_pages.hpp"

namespace {

namespace w = quorbelui::platform::widgets;
using quorbelui::appkit::AppKitRenderer;

constexpr int kColumns = 100;
constexpr double kLabelWidth = 60;
constexpr double kLabelHeight = 16;

class Grid : public w::NSView {
 public:
  using NSView::NSView;
  bool isFlipped() const override { return true; }
};

std::shared_ptr<w::NSView> labels(int count) {
  int rows = (count + kColumns - 1) / kColumns;
  auto root = std::make_shared<Grid>(quorbelui::platform::ui::Rect{0, 0, kColumns * kLabelWidth, rows * kLabelHeight});
  for (int i = 0; i < count; ++i) {
    auto label = w::NSTextField::label("L" + std::to_string(i));
    label->setFrame({(i % kColumns) * kLabelWidth, (i / kColumns) * kLabelHeight, kLabelWidth, kLabelHeight});
    root->addSubview(label);
  }
  root->layoutSubtreeIfNeeded();
  return root;
}

void BM_Tree(benchmark::State& state) {
  auto root = labels(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AppKitRenderer::tree(*root));
}

void BM_WriteTree(benchmark::State& state) {
  auto root = labels(int(state.range(0)));
  quorbelui::SemanticNode tree = AppKitRenderer::tree(*root);
  for (auto _ : state) benchmark::DoNotOptimize(quorbelui::writeSemanticNode(tree));
}

void BM_ColoredTree(benchmark::State& state) {
  auto root = labels(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AppKitRenderer::coloredTree(*root));
}

void BM_RasterPlusTree(benchmark::State& state) {
  auto root = labels(int(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(AppKitRenderer::raster(*root));
    benchmark::DoNotOptimize(AppKitRenderer::tree(*root));
  }
}

}  // namespace

BENCHMARK(BM_Tree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_WriteTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_ColoredTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_RasterPlusTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();

int main(int argc, char** argv) {
  // The heap a runner program renders with (AppKitTreeRunner::launch).
  quorbelui::foundation::preferHugeHeapPages(std::size_t(64) << 20);
  benchmark::Initialize(&argc, argv);
  quorbelui::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& times = reporter.milliseconds;
  auto name = [](const char* benchmark, int count) {
    return std::string(benchmark) + "/" + std::to_string(count) + "/repeats:3/real_time";
  };
  using quorbelui::bench::ratio;
  std::printf("\ntree / write at 10,000: %.2f (at most 1)\n",
              ratio(times, name("BM_Tree", 10000), name("BM_WriteTree", 10000)));
  std::printf("coloured tree / (raster + tree) at 10,000: %.2f (at most 1.3)\n",
              ratio(times, name("BM_ColoredTree", 10000), name("BM_RasterPlusTree", 10000)));
  std::printf("tree 10,000 / 1,000: %.2f (at most 12)\n", ratio(times, name("BM_Tree", 10000), name("BM_Tree", 1000)));
  std::printf("coloured tree 10,000 / 1,000: %.2f (at most 12)\n",
              ratio(times, name("BM_ColoredTree", 10000), name("BM_ColoredTree", 1000)));
  benchmark::Shutdown();
  return 0;
}
