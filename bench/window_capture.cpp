// A window capture over the accessibility bus against its floor. The fixture
// shows its form in an 800 x 600 point window (title bar included) at scale 2;
// BM_BusCapture asks it for the window's pixels and keeps them as a PNG file
// (written atomically), as the witness captures a running application.
// BM_DrawAndEncode draws the same window in process and encodes it: the bus
// capture is to cost at most 1.3 times that. The ratio is printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/summary_reporter.hpp"
#include "platform/accessibility/shell/window.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "platform/accessibility/tests/programs/fixture_form.hpp"
#include "platform/foundation/png_codec.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/capture/window_capture.hpp"

namespace ax = quorbelui::platform::accessibility;
namespace ui = quorbelui::platform::ui;
using quorbelui::witness::WindowCapture;
using quorbelui::witness::WindowInfo;

namespace {

constexpr double kScale = 2;
constexpr int kWidth = 800;
constexpr int kContentHeight = 600 - 28;

struct ServedWindow {
  quorbelui::testing::TemporaryFolder scratch{"capture-bench"};
  std::unique_ptr<ax::testing::FixtureProcess> fixture;
  std::unique_ptr<WindowCapture> capture;
  std::optional<WindowInfo> window;
};

// Started on first use and ended with the program.
ServedWindow& served() {
  static ServedWindow made;
  if (!made.fixture) {
    std::filesystem::path folder = made.scratch / "bus";
    made.fixture = std::make_unique<ax::testing::FixtureProcess>(
        folder,
        std::vector<std::string>{"--content-width", std::to_string(kWidth), "--content-height",
                                 std::to_string(kContentHeight), "--lifetime", "600"},
        std::vector<std::string>{"QUORBELUI_AX_BACKING_SCALE=" + std::to_string(int(kScale))});
    made.capture = std::make_unique<WindowCapture>(folder);
    std::vector<WindowInfo> windows = made.capture->windows(made.fixture->pid());
    if (!windows.empty()) made.window = windows.front();
  }
  return made;
}

void BM_BusCapture(benchmark::State& state) {
  ServedWindow& served_ = served();
  if (!served_.window) {
    state.SkipWithError("the fixture did not start");
    return;
  }
  const std::filesystem::path file = served_.scratch / "window.png";
  for (auto _ : state)
    benchmark::DoNotOptimize(served_.capture->capture(*served_.window, file, [] { return true; }));
}
// The fastest of three repetitions counts: the machine is shared.
BENCHMARK(BM_BusCapture)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

void BM_DrawAndEncode(benchmark::State& state) {
  auto fonts = std::make_shared<ui::FontLibrary>();
  ax::WindowOptions options;
  options.title = "Fixture";
  options.contentSize = {kWidth, kContentHeight};
  ax::Window window(options,
                    std::make_unique<ax::HostedContent>(ax::testing::fixtureForm(), ui::HostingOptions{fonts, nullptr}),
                    1, fonts);
  window.update();
  for (auto _ : state) {
    ui::RgbaRaster raster = window.draw(kScale);
    benchmark::DoNotOptimize(quorbelui::foundation::encodePng(raster.width, raster.height, raster.samples));
  }
}
BENCHMARK(BM_DrawAndEncode)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quorbelui::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nbus capture / draw and encode in process: %.2f (at most 1.3)\n",
              quorbelui::bench::ratio(reporter.milliseconds, "BM_BusCapture/repeats:3/real_time",
                                      "BM_DrawAndEncode/repeats:3/real_time"));
  benchmark::Shutdown();
  return 0;
}
