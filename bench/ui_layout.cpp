// Lays out and draws a view of about 1,000 elements: the first layout, a
// forced relayout of the unchanged view (memoised: nothing is measured again),
// and a render to an RGBA raster.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/hosting_view.hpp"

namespace ui = quorbelui::platform::ui;

namespace {

constexpr int kRowCount = 200;  // five elements a row

ui::View thousandElements() {
  std::vector<ui::View> rows;
  for (int i = 0; i < kRowCount; ++i) {
    rows.push_back(ui::HStack(ui::VerticalAlignment::center, 6,
                              {ui::Text("Row " + std::to_string(i)).font(ui::Font::headline()),
                               ui::Text("detail text that may wrap at narrow widths").lineLimit(1),
                               ui::RoundedRectangle(4).fill(ui::Color::blue().opacity(0.3)).frame(24, 12),
                               ui::ColorView(ui::Color::gray()).frame(8, 8).padding(2)}));
  }
  return ui::VStack(ui::HorizontalAlignment::leading, 2, std::move(rows))
      .frame(400, kRowCount * 20.0, ui::Alignment::topLeading());
}

std::shared_ptr<ui::FontLibrary> sharedFonts() {
  static const std::shared_ptr<ui::FontLibrary> fonts = std::make_shared<ui::FontLibrary>();
  return fonts;
}

void firstLayout(benchmark::State& state) {
  const ui::View view = thousandElements();
  for (auto _ : state) {
    ui::HostingView host(view, {sharedFonts(), nullptr});
    host.setFrame({0, 0, 400, kRowCount * 20.0});
    host.layoutSubtreeIfNeeded();
    benchmark::DoNotOptimize(host.hasPendingUpdates());
  }
}

void forcedRelayout(benchmark::State& state) {
  ui::HostingView host(thousandElements(), {sharedFonts(), nullptr});
  host.setFrame({0, 0, 400, kRowCount * 20.0});
  host.layoutSubtreeIfNeeded();
  const auto measured = host.textMeasurer().measurementCount();
  for (auto _ : state) {
    host.setNeedsLayout();
    host.layoutSubtreeIfNeeded();
  }
  state.counters["text_measurements"] = static_cast<double>(host.textMeasurer().measurementCount() - measured);
}

void render(benchmark::State& state) {
  ui::HostingView host(thousandElements(), {sharedFonts(), nullptr});
  host.setFrame({0, 0, 400, kRowCount * 20.0});
  host.layoutSubtreeIfNeeded();
  for (auto _ : state) benchmark::DoNotOptimize(host.draw());
}

}  // namespace

BENCHMARK(firstLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(forcedRelayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(render)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
