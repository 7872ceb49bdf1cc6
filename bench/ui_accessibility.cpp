// Projects a generated screen of 4,000 mixed controls (texts, buttons,
// switches, sliders, text fields) as accessibility elements, against drawing
// the same laid-out host at scale 1: the projection is to cost at most a
// quarter of the draw. `treeAgainstDraw` times both in each iteration and
// reports their ratio as "tree_over_draw".

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/hosting_view.hpp"

namespace ui = quorbelui::platform::ui;

namespace {

constexpr int kRowCount = 800;  // five controls a row
constexpr double kRowHeight = 26;
constexpr double kWidth = 640;

ui::View mixedControls() {
  std::vector<ui::View> rows;
  for (int i = 0; i < kRowCount; ++i) {
    const std::string number = std::to_string(i);
    rows.push_back(
        ui::HStack(
            ui::VerticalAlignment::center, 8,
            {
                ui::Text("Item " + number).frame(80, std::nullopt, ui::Alignment::leading()),
                ui::Button("Open " + number, [] {}),
                ui::Toggle("On", ui::Binding<bool>::constant(i % 2 == 0)).toggleStyle(ui::ToggleStyle::switchStyle),
                ui::Slider(ui::Binding<double>::constant((i % 10) / 10.0)).frame(120, std::nullopt),
                ui::TextField("Name", ui::Binding<std::string>::constant("Row " + number)).frame(140, std::nullopt),
            })
            .frame(kWidth, kRowHeight, ui::Alignment::leading()));
  }
  return ui::VStack(ui::HorizontalAlignment::leading, 0, std::move(rows));
}

std::unique_ptr<ui::HostingView> laidOutHost() {
  auto host = std::make_unique<ui::HostingView>(mixedControls());
  host->setFrame({0, 0, kWidth, kRowCount * kRowHeight});
  host->layoutSubtreeIfNeeded();
  return host;
}

void accessibilityTree(benchmark::State& state) {
  const auto host = laidOutHost();
  for (auto _ : state) benchmark::DoNotOptimize(host->accessibilityTree());
  state.counters["elements"] = static_cast<double>(host->accessibilityTree().children.size());
}

void draw(benchmark::State& state) {
  const auto host = laidOutHost();
  for (auto _ : state) benchmark::DoNotOptimize(host->draw(1));
}

void treeAgainstDraw(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto host = laidOutHost();
  Clock::duration tree{}, drawing{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(host->draw(1));
    const auto drawn = Clock::now();
    benchmark::DoNotOptimize(host->accessibilityTree());
    tree += Clock::now() - drawn;
    drawing += drawn - start;
  }
  state.counters["tree_over_draw"] =
      std::chrono::duration<double>(tree).count() / std::chrono::duration<double>(drawing).count();
}

}  // namespace

BENCHMARK(accessibilityTree)->Unit(benchmark::kMillisecond);
BENCHMARK(draw)->Unit(benchmark::kMillisecond);
BENCHMARK(treeAgainstDraw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
